/*
 * Holds the review form's fields, checks them and posts them to the redirect server on a worker
 * thread. Send either refuses with an alert or starts the thread; Poll, called again and again,
 * joins it once m_result is set and gives the closing alert, which AlertClosed takes back.
 * m_result is what the worker hands over: 0 while it runs, 1 for an answer, -1 for none. The hint
 * texts also mark a field as untouched, so Reset and Refusal have to use the same ones.
 */
#include "IGP/IGPReview.h"
#include "IGP/IGPTrace.h"

#include "IGP/IGPHosts.h"
#include "IGP/IGPNet.h"

#include "CGameClock.h"

#include <cstdio>
#include <system_error>

std::string IGPUtf8(const std::u16string& text)
{
	std::string out;
	for (size_t i = 0; i < text.size(); ++i)
	{
		char32_t c = text[i];
		// Joins a surrogate pair and steps over its second half: D83D DE00 gives 0x10000 + 0xF400
		// + 0x200 = 0x1F600. A half without its partner is left out.
		if (c >= 0xD800 && c <= 0xDBFF && i + 1 < text.size() && text[i + 1] >= 0xDC00 && text[i + 1] <= 0xDFFF)
			c = 0x10000 + ((c - 0xD800) << 10) + (text[++i] - 0xDC00);
		else if (c >= 0xD800 && c <= 0xDFFF)
			continue;  // cannot be encoded
		if (c < 0x80)
			out += static_cast<char>(c);
		else if (c < 0x800)
		{
			out += static_cast<char>(0xC0 | (c >> 6));
			out += static_cast<char>(0x80 | (c & 0x3F));
		}
		else if (c < 0x10000)
		{
			out += static_cast<char>(0xE0 | (c >> 12));
			out += static_cast<char>(0x80 | ((c >> 6) & 0x3F));
			out += static_cast<char>(0x80 | (c & 0x3F));
		}
		else
		{
			out += static_cast<char>(0xF0 | (c >> 18));
			out += static_cast<char>(0x80 | ((c >> 12) & 0x3F));
			out += static_cast<char>(0x80 | ((c >> 6) & 0x3F));
			out += static_cast<char>(0x80 | (c & 0x3F));
		}
	}
	return out;
}

IGPReviewForm::IGPReviewForm(const IGPLibrary& library, Texts texts) : m_library(library), m_texts(std::move(texts))
{
	Reset();
}

IGPReviewForm::~IGPReviewForm()
{
	// The clock's condition and the worker both use this object, so both must be done with before
	// its members go. Destroying a thread that is still joinable would also end the program; the
	// join may last as long as the transfer.
	irr::CGameClock::releaseSteps(this);
	if (m_thread.joinable())
		m_thread.join();
}

void IGPReviewForm::Reset()
{
	nickname = m_texts(TEXT_NICKNAME_HINT);
	email = m_texts(TEXT_EMAIL_HINT);
	review = m_texts(TEXT_REVIEW_HINT);
	m_title = m_texts(TEXT_CHOOSE_GAME);
	m_code = "ALLG";
}

// No game means "all games", a valid choice with the same code as after Reset; only the title
// tells the two apart for Refusal.
void IGPReviewForm::ChooseGame(const IGPGame* game)
{
	m_title = game ? FitName(game->GetName()) : m_texts(TEXT_ALL_GAMES);
	m_code = game ? game->GetCode() : "ALLG";
}

void IGPReviewForm::ChooseRunningGame(const std::u16string& title)
{
	m_title = FitName(title);
	m_code = m_library.identity.code;
}

std::u16string IGPReviewForm::FitName(const std::u16string& name) const
{
	const int limit = BUTTON_WIDTH - 70;
	if (!m_measure || m_measure(name, BUTTON_WIDTH, 100) <= limit)
		return name;
	std::u16string cut = name;
	// Drops two UTF-16 units at a time from the end; the min lets a single last unit go alone.
	while (!cut.empty() && m_measure(cut, BUTTON_WIDTH, 50) > limit)
		cut.erase(cut.size() - std::min<size_t>(2, cut.size()));
	return cut + u"...";
}

void IGPReviewForm::ChooseDefault()
{
	m_title = m_texts(TEXT_CHOOSE_GAME);
}

bool IGPReviewForm::NoCharacters(const std::u16string& text)
{
	for (char16_t c : text)
		if (c != u' ' && c != u'\n')
			return false;
	return true;
}

// Gives the text of the first thing missing, in the order review, nickname, game; 0 lets the
// review go. The email is not checked.
int IGPReviewForm::Refusal() const
{
	if (review == m_texts(TEXT_REVIEW_HINT) || NoCharacters(review))
		return TEXT_NO_REVIEW;
	if (nickname == m_texts(TEXT_NICKNAME_HINT) || NoCharacters(nickname))
		return TEXT_NO_NICKNAME;
	if (m_title == m_texts(TEXT_CHOOSE_GAME))
		return TEXT_CHOOSE_GAME;
	return 0;
}

std::string IGPReviewForm::Body() const
{
	using igpnet::Encode;
	// The device values go in before the player's texts, so a text holding a
	// placeholder's word reaches the server as typed.
	std::string body = "game=" + Encode(m_library.identity.code) + "&action=post&ver=" +
					   Encode(m_library.identity.version) + "&country=" + Encode(m_library.country) +
					   "&lg=" + Encode(m_library.lang) + "&d=DEVICE&f=FIRMWARE&udid=UDIDPHONE";
	igpnet::FillDevice(body);
	body += "&nickname=" + Encode(IGPUtf8(nickname)) + "&email=" + Encode(IGPUtf8(email)) + "&title=" +
			Encode(m_code) + "&text=" + Encode(IGPUtf8(review)) + "&rating=0";
	return body;
}

// True means that alert is to be shown now, false that a post is under way.
bool IGPReviewForm::Send(Alert& alert)
{
	if (m_posting)
		return false;
	alert = Alert();
	alert.title = TEXT_ERROR_TITLE;
	if ((alert.message = Refusal()) != 0)
		return true;
	alert.message = TEXT_FAILED;
	const std::string url = IGPHosts::Current().RedirectBase() + "/redir/review.php";
	if (!igpnet::IsOpenableLink(url))
		return true;
	if (m_thread.joinable())
		m_thread.join();
	// Must precede the start of the thread, or it could wipe out a quick answer.
	m_result = 0;
	try
	{
		// Body() is built here, on the caller's thread, and moved into the worker, so later typing
		// cannot change what is sent.
		m_thread = std::thread([this, url, body = Body()] {
			const igpnet::CurlReply reply = igpnet::CurlFetch(url, &body, 4096, m_timeout);
			trace(IGP_TRACE_UPDATER, "REC:%s\n", reply.body.c_str());
			m_result = reply.ok ? 1 : -1;
		});
	}
	catch (const std::system_error&)
	{
		return true;
	}
	m_posting = true;
	// The stepped clock waits for the answer.
	irr::CGameClock::holdStepsUntil(this, [this] { return m_result != 0; });
	return false;
}

bool IGPReviewForm::Poll(Alert& alert)
{
	if (!m_posting || m_result == 0)
		return false;
	// Short, as setting m_result is the worker's last step.
	m_thread.join();
	m_posting = false;
	alert = Alert();
	// Any answer counts as sent, whatever it says.
	alert.success = m_result > 0;
	alert.title = alert.success ? TEXT_SENT_TITLE : TEXT_ERROR_TITLE;
	alert.message = alert.success ? TEXT_SENT : TEXT_FAILED;
	return true;
}

void IGPReviewForm::AlertClosed(const Alert& alert)
{
	// Nickname, email and game stay for the next review; after a failure the text stays too, for
	// another try.
	if (alert.success)
		review = m_texts(TEXT_REVIEW_HINT);
}
