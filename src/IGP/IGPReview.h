// The feedback form of the catalogue: the chosen game, a nickname, an e-mail address and
// a review text, checked and sent as one form POST to the redirect server's
// "/redir/review.php". The post runs on a thread of its own; the frame polls it and
// shows what it says in an alert.
#ifndef CORTEX_IGP_IGPREVIEW_H
#define CORTEX_IGP_IGPREVIEW_H

#include "IGP/IGPGame.h"

#include <atomic>
#include <functional>
#include <string>
#include <thread>

class IGPReviewForm
{
public:
	//! The catalogue's text of an id.
	using Texts = std::function<std::u16string(int)>;

	//! The catalogue text ids the form uses.
	enum
	{
		TEXT_CHOOSE_GAME = 39,
		TEXT_ALL_GAMES = 34,
		TEXT_NICKNAME_HINT = 24,
		TEXT_EMAIL_HINT = 36,
		TEXT_REVIEW_HINT = 26,
		TEXT_NO_REVIEW = 28,
		TEXT_NO_NICKNAME = 27,
		TEXT_ERROR_TITLE = 30,
		TEXT_FAILED = 31,
		TEXT_SENT_TITLE = 33,
		TEXT_SENT = 32,
		TEXT_OK = 16
	};

	IGPReviewForm(const IGPLibrary& library, Texts texts);
	//! Waits for a post still running.
	~IGPReviewForm();
	IGPReviewForm(const IGPReviewForm&) = delete;
	IGPReviewForm& operator=(const IGPReviewForm&) = delete;

	//! The texts back to their hints and no game chosen; done once the texts are known.
	void Reset();

	std::u16string nickname, email, review;
	//! The choose-game button's title.
	const std::u16string& ButtonTitle() const { return m_title; }
	//! The code sent as "title": a game's, the running game's, or "ALLG".
	const std::string& GameCode() const { return m_code; }

	//! A catalogue game, or null for all games.
	void ChooseGame(const IGPGame* game);
	//! The running game by its title.
	void ChooseRunningGame(const std::u16string& title);
	//! The player left the game list without a choice.
	void ChooseDefault();

	//! The choose-game button's width; a name wider than it less 70 points is cut.
	enum
	{
		BUTTON_WIDTH = 290
	};
	//! The width of a text at the button's title size wrapped at word ends within a box
	//! of that many points (only the lines that fit its height count).
	using WrappedWidth = std::function<int(const std::u16string&, int boxWidth, int boxHeight)>;
	void SetMeasure(WrappedWidth measure) { m_measure = std::move(measure); }
	//! A name as the button shows it: when too wide, two characters at a time are cut
	//! until it fits and "..." ends it. Unchanged without a measure.
	std::u16string FitName(const std::u16string& name) const;

	//! True when the text is empty or only spaces and line feeds.
	static bool NoCharacters(const std::u16string& text);
	//! The text id of the first check that fails (review, nickname, game), 0 when none.
	int Refusal() const;

	//! The body the post sends.
	std::string Body() const;

	//! What an alert of the form says.
	struct Alert
	{
		int title = 0, message = 0;
		bool success = false;
	};
	//! Checks and starts the post. Nothing happens while one runs; a refusal, or a post
	//! that cannot start, gives its alert at once (true); false when the post is running.
	bool Send(Alert& alert);
	bool Posting() const { return m_posting; }
	//! Between frames: true once the running post has ended, with its alert.
	bool Poll(Alert& alert);
	//! The success alert closed: the review text goes back to its hint.
	void AlertClosed(const Alert& alert);

	//! The post's time limit, seconds.
	long m_timeout = 10;

private:
	const IGPLibrary& m_library;
	Texts m_texts;
	WrappedWidth m_measure;
	std::u16string m_title;
	std::string m_code = "ALLG";
	bool m_posting = false;
	std::atomic<int> m_result{0};  // 0 running, 1 done, -1 failed
	std::thread m_thread;
};

//! UTF-16 text as UTF-8; units of a broken pair are dropped.
std::string IGPUtf8(const std::u16string& text);

#endif
