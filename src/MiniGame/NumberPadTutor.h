// The tutorial hand typing a number on the number pad, key by key: it moves to a digit's
// key, clicks it, the key lights for three frames, then the pad shows the digits typed
// so far; a two-digit number takes two keys.
#ifndef CORTEX_MINIGAME_NUMBERPADTUTOR_H
#define CORTEX_MINIGAME_NUMBERPADTUTOR_H

#include <functional>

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

#endif
