/*
 * Types a number by sending a hand from key to key, as a small state machine moved on once a
 * frame. MoveToKey queues a move, Update waits for it to finish, queues a click, lights the key
 * and then shows the digits so far. The cursor is only queued and polled here, so its own Update
 * must also run each frame or the typing stands still. PadAnswer turns the typed result, the
 * player's or the tutorial's, into the game's answer.
 */
#include "MiniGame/NumberPadTutor.h"

#include "Common/GameHelper.h"
#include "MiniGame/MiniGame.h"
#include "MiniGame/NumberPad2D.h"
#include "MiniGame/TutoCursor.h"

namespace
{
	//! Frames a clicked key stays lit before the pad shows the digit.
	const int k_LitFrames = 3;
}

NumberPadTutor::NumberPadTutor()
	: m_pPad(nullptr), m_pCursor(nullptr), m_count(0), m_index(0), m_step(STEP_IDLE), m_frame(0)
{
	m_digits[0] = m_digits[1] = 0;
}

void NumberPadTutor::Start(Numberpad2D* pad, TutoCursor* cursor, int number)
{
	m_pPad = pad;
	m_pCursor = cursor;
	if (number < 0)
		number = 0;
	if (number > 99)
		number = 99;
	// 42 gives two keys, 4 and 2; 7 gives one key, and the second digit is then not read.
	m_count = number >= 10 ? 2 : 1;
	m_digits[0] = number >= 10 ? number / 10 : number;
	m_digits[1] = number % 10;
	m_index = 0;
	m_frame = 0;
	MoveToKey();
}

void NumberPadTutor::MoveToKey()
{
	const irr::core::rect<int>& r = m_pPad->GetNumRect(m_digits[m_index]);
	m_pCursor->DoMoveTo((r.UpperLeftCorner.X + r.LowerRightCorner.X) / 2,
			(r.UpperLeftCorner.Y + r.LowerRightCorner.Y) / 2, 0.8f, false);
	m_step = STEP_MOVING;
}

int NumberPadTutor::Shown() const
{
	int n = 0;
	// The second bound holds the loop inside the digits even when m_index has reached m_count.
	for (int i = 0; i <= m_index && i < m_count; ++i)
		n = n * 10 + m_digits[i];
	return n;
}

bool NumberPadTutor::Update()
{
	switch (m_step)
	{
	case STEP_MOVING:
		if (m_pCursor->IsActionFinished())
		{
			m_pCursor->DoClick(false);
			m_frame = 0;
			m_step = STEP_CLICKING;
		}
		return false;
	case STEP_CLICKING:
		// The counter is 0, 1 and 2 on the lit frames; from the fourth frame on the key is dark
		// and the digit shown.
		if (m_frame++ < k_LitFrames)
			m_pPad->SetFocusIndex(m_digits[m_index]);
		else
		{
			m_pPad->SetFocusIndex(-1);
			m_pPad->SetShownNumber(Shown());
		}
		if (!m_pCursor->IsActionFinished())
			return false;
		// Repeated here because the click may end before the lit frames have passed.
		m_pPad->SetFocusIndex(-1);
		m_pPad->SetShownNumber(Shown());
		if (++m_index < m_count)
		{
			MoveToKey();
			return false;
		}
		m_step = STEP_IDLE;
		return true;
	default:
		return false;
	}
}

bool NumberPadTutor::TypeAnswer(int& phase, Numberpad2D* pad, TutoCursor* cursor, int number,
		const std::function<void()>& onStart)
{
	if (phase != 0)
		return Update();
	if (GameHelper::m_stateLapse > 500)
	{
		if (onStart)
			onStart();
		Start(pad, cursor, number);
		phase = 1;
	}
	return false;
}

Numberpad2D* PadAnswer::NewSidePad(MiniGame* game)
{
	Numberpad2D* pad = new Numberpad2D(game);
	pad->SetPosition(600, 230);
	pad->SetScale(1.5f);
	return pad;
}

int PadAnswer::UpdateOnAnswer(MiniGame& game, Numberpad2D* pad)
{
	const int r = pad->UpdateNumberPad();
	if (r == -1)
		return 0;
	game.SetAnswerResult(r == 1, game.CalcAnswerSpeed());
	return 1;
}

int PadAnswer::UpdateOnTutoAnswer(MiniGame& game, NumberPadTutor& tutor, int& phase, Numberpad2D* pad,
		TutoCursor* cursor, int number, int homeX, int homeY, const std::function<void()>& onStart)
{
	if (!tutor.TypeAnswer(phase, pad, cursor, number, onStart))
		return 0;
	game.SetAnswerResult(true, ANSWER_SPEED_NORMAL);
	cursor->DoMoveTo(homeX, homeY, 0.8f, false);
	return 1;
}
