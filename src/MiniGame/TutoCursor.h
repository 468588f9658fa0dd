// The drawn hand of a tutorial: a queue of moves, clicks, stays, presses and releases
// that a minigame scripts to demonstrate the answer of a puzzle.
#ifndef CORTEX_MINIGAME_TUTOCURSOR_H
#define CORTEX_MINIGAME_TUTOCURSOR_H

#include <vector>

class AnimObject2D;

//! One queued action of the hand.
struct ActionInfo
{
	float x, y;    //!< target, pixels
	float vx, vy;  //!< pixels per millisecond
	int duration;  //!< ms (stay)
	int kind;      //!< ACTION_*
	bool flag;     //!< press: tap animation instead of press-and-release
};

class TutoCursor
{
public:
	enum ActionKind
	{
		ACTION_MOVE = 0,
		ACTION_CLICK = 1,
		ACTION_STAY = 2,
		ACTION_PRESS = 3,
		ACTION_RELEASE = 4
	};

	TutoCursor();
	~TutoCursor();

	//! Queues a move to (x, y) at speed px/ms along the direction from where the hand
	//! is now; clear empties the queue first.
	void DoMoveTo(int x, int y, float speed, bool clear);
	void DoClick(bool clear);
	void DoStay(int ms, bool clear);
	void DoPress(bool flag, bool clear);
	void DoRealse(bool clear);

	void SetPos(float x, float y);
	void GetCurPos(float& x, float& y) const { x = m_curX; y = m_curY; }
	float GetCurX() const { return m_curX; }
	float GetCurY() const { return m_curY; }
	void ClearActions() { m_actions.clear(); }
	bool IsActionFinished() const { return m_bFinished; }
	bool IsRunning() const { return m_bRunning; }
	int GetCurrentKind() const { return m_nCurKind; }
	int GetQueuedCount() const { return (int)m_actions.size(); }
	bool IsPressed() const { return m_bPressed; }

	//! Advances the actions by the last frame's real time; true once the queue has
	//! run empty.
	bool Update();
	void Paint();

	//! The hand; null when its sprite could not be loaded.
	AnimObject2D* GetHand() const { return m_pHand; }

	//! Times the current stay or press; shared by all cursors.
	static int s_timerTick;

private:
	void Queue(const ActionInfo& action, bool clear);
	void DoNextAction(const ActionInfo& action);
	void PlaceHand();
	//! Whether a click or release animation is over; a hand without sprite has none.
	bool HandAnimEnded() const;

	AnimObject2D* m_pHand;
	std::vector<ActionInfo> m_actions;
	bool m_bFinished;
	bool m_bRunning;
	int m_nCurKind;
	float m_curX, m_curY;
	float m_targetX, m_targetY;
	float m_velX, m_velY;
	int m_nStayTime;
	bool m_bPressed;
};

#endif
