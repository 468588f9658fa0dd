// The tutorial hand typing a number on the number pad, key by key: it moves to a digit's
// key, clicks it, the key lights for three frames, then the pad shows the digits typed
// so far; a two-digit number takes two keys.
#ifndef CORTEX_MINIGAME_NUMBERPADTUTOR_H
#define CORTEX_MINIGAME_NUMBERPADTUTOR_H

#include <functional>

class MiniGame;
class Numberpad2D;
class TutoCursor;

class NumberPadTutor
{
public:
	NumberPadTutor();

	//! Starts typing number (0..99): the hand sets off for the first key.
	void Start(Numberpad2D* pad, TutoCursor* cursor, int number);
	//! Forgets a typing in progress.
	void Stop() { m_step = STEP_IDLE; }
	//! One frame; true on the frame the last key's click has finished.
	bool Update();
	//! The tutorial's typed answer: phase 0 waits half a second of the state, then calls
	//! onStart and starts typing number (phase 1); true once the last key is clicked.
	bool TypeAnswer(int& phase, Numberpad2D* pad, TutoCursor* cursor, int number,
			const std::function<void()>& onStart = {});
	bool IsTyping() const { return m_step != STEP_IDLE; }
	//! Keys typed so far.
	int GetTypedKeys() const { return m_index; }

private:
	enum Step
	{
		STEP_IDLE,
		STEP_MOVING,
		STEP_CLICKING
	};
	void MoveToKey();
	int Shown() const;

	Numberpad2D* m_pPad;
	TutoCursor* m_pCursor;
	int m_digits[2];
	int m_count;
	int m_index;
	Step m_step;
	int m_frame;
};

// The answering of a game whose answer is one number typed on the pad beside its puzzle.
namespace PadAnswer
{
	//! The pad at the right of the game's screen, one and a half times its size.
	Numberpad2D* NewSidePad(MiniGame* game);
	//! One frame of the player's typing: 0 while a number is being typed; else the game's
	//! answer is set (right when the pad says so, at the speed the game measures) and 1.
	int UpdateOnAnswer(MiniGame& game, Numberpad2D* pad);
	//! One frame of the tutorial's: the hand types number (see TypeAnswer); once the last key
	//! is clicked the answer counts as right at the normal speed, the hand goes back to
	//! (homeX, homeY) and 1 is returned, else 0.
	int UpdateOnTutoAnswer(MiniGame& game, NumberPadTutor& tutor, int& phase, Numberpad2D* pad, TutoCursor* cursor,
			int number, int homeX, int homeY, const std::function<void()>& onStart = {});
}

#endif
