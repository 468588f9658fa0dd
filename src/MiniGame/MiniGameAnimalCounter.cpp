/*
 * Runs a counting game in which a forest scene is studied, a circle of light closes on it, and a
 * number pad then takes the count of one kind. GeneratePuzzle draws the level's animals and the
 * asked kind, and ResetAnimal gives each filled slot a loaded node. SetMiniGameState restarts the
 * phase timer and places the question's model, so the puzzle has to exist before it runs. Both
 * answer updates drive UpdateShowPuzzle until it returns 1 and then hand over to AnswerStep and
 * the pad; m_bStudyFinished tells the drawing which of the two pictures is due.
 */
#include "MiniGame/MiniGameAnimalCounter.h"

#include "3D/NMStageManager.h"
#include "Common/Assert.h"
#include "Common/GameHelper.h"
#include "Common/Graphics.h"
#include "Common/Mouse.h"
#include "FontManager.h"
#include "Lang.h"
#include "MiniGame/AnswerList.h"
#include "MiniGame/MiniGameKit.h"
#include "MiniGame/MiniGameServices.h"
#include "MiniGame/NumberPad2D.h"
#include "MiniGame/TutoCursor.h"
#include "Platform/Shell.h"
#include "Root.h"
#include "Utility/Math.h"

#include <algorithm>

using namespace irr;

// The position in this table is the kind number. Entry k here and entry k of k_BUTTON_MESH_NAME
// must show the same animal, because the question's model is looked up with the number that was
// counted.
const char* const MiniGameAnimalCounter::k_MESH_NAME[KINDS] = {
	"data/minigames/animalcounter/deer.x",
	"data/minigames/animalcounter/hedgehong.x",
	"data/minigames/animalcounter/monkey.x",
	"data/minigames/animalcounter/rabbit.x",
	"data/minigames/animalcounter/racoon.x",
	"data/minigames/animalcounter/squirrel.x",
};

const char* const MiniGameAnimalCounter::k_BUTTON_MESH_NAME[KINDS] = {
	"data/minigames/animalcounter/button_deer.x",
	"data/minigames/animalcounter/button_hedgehog.x",
	"data/minigames/animalcounter/button_monkey.x",
	"data/minigames/animalcounter/button_rabbit.x",
	"data/minigames/animalcounter/button_racoon.x",
	"data/minigames/animalcounter/button_squirrel.x",
};

// First level of each tier, in rising order. GeneratePuzzle keeps the last entry that is not above
// the level: level 20 passes entry 4 (12) but not entry 5 (21), so it takes row 4 of k_LEVEL_DATA,
// which is 5 animals of 2 to 4 kinds.
const int MiniGameAnimalCounter::k_LEVEL_CRITICAL[TIERS] = {0, 4, 5, 11, 12, 21, 22, 35, 36, 51, 52, 69, 70, 85, 86, 99};

// The most kinds in a row may not exceed its animals, and the animals may not exceed SLOTS.
// ResetAnimal also needs two places more than there are animals, a limit that 10 animals with 12
// places just meet.
const float MiniGameAnimalCounter::k_LEVEL_DATA[TIERS][3] = {
	{3, 1, 3}, {3, 1, 3}, {4, 2, 3}, {4, 2, 3}, {5, 2, 4}, {5, 2, 4}, {6, 3, 4}, {6, 3, 4},
	{7, 3, 5}, {7, 3, 5}, {8, 4, 5}, {8, 4, 5}, {9, 4, 6}, {9, 4, 6}, {10, 5, 6}, {10, 5, 6},
};

const int MiniGameAnimalCounter::k_FRACTION_SHOW_NOEXIST_ANIMAL[KINDS] = {50, 30, 20, 10, 5, 0};
const int MiniGameAnimalCounter::k_SQARE_ARRAY[5] = {2, 5, 7, 10, 12};

namespace
{
	const char* const k_Sprite = "data/minigames/animalcounter/animal_counter.bsprite";
	const char* const k_Image = "data/minigames/animalcounter/animal_counter.png";
	const char* const k_ReadySprite = "data/2d/ready_button.bsprite";
	const char* const k_ReadyImage = "data/2d/ready_button.png";
	const char* const k_Foreground = "data/3d/scene_forest_1/forest_foreground.png";
	const int k_SndReady = 53;
	const int k_TextTutorial = 305;
	const int k_TextName = 88;
	const int k_TextStudy = 223;
	const int k_TextReady = 224;
	const int k_TextQuestion = 225;
	const int k_TitleY = 105;
	const int k_ReadyY = 160;
	const float k_Pi = 3.14159265f;
	//! The gap in the question where its animal stands.
	const wchar_t* const k_Gap = L"    ";
}

MiniGameAnimalCounter::MiniGameAnimalCounter()
	: MiniGame("AnimalCounter"), m_flashX(0), m_flashY(0), m_flashRadius(0), m_flashLevel(0), m_pAnswerList(nullptr),
	  m_bReady(false), m_rightCount(0), m_pPad(nullptr), m_animals(0), m_fewestKinds(0), m_mostKinds(0), m_kinds(0),
	  m_tutoStep(0), m_timer(0), m_bStudyFinished(false), m_sceneDepth(500.0f), m_bPlacesMade(false),
	  m_readyTick(0), m_startTick(0), k_PROMPT_NODE_OFFSET_X(0)
{
	for (int i = 0; i < SLOTS; ++i)
	{
		m_slotKinds[i] = -1;
		m_slotOrder[i] = i;
		m_slotNodes[i] = nullptr;
		m_chosenPlaces[i] = 0;
	}
	for (int k = 0; k < KINDS; ++k)
	{
		m_shownKinds[k] = m_kindPool[k] = k;
		m_questionNodes[k] = nullptr;
	}
	for (scene::ISceneNode*& n : m_animalNodes)
		n = nullptr;
	for (int i = 0; i < PLACES; ++i)
		m_placePool[i] = m_places[i][0] = m_places[i][1] = 0;
	m_nResultMarkOffsetX = 200;
	m_nResultMarkOffsetY = -50;
	m_nTutoTextId = k_TextTutorial;
	m_pAnswerList = new AnswerList(this);
}

MiniGameAnimalCounter::~MiniGameAnimalCounter()
{
	// The animal instances have the ids 0 to 47 and the question models 48 to 53, so this one
	// range covers the nodes that Load adds.
	MiniGameKit::RemoveNodes(m_pSceneMgr, 0, QUESTION_NODE + KINDS - 1);
	delete m_pPad;
	m_pPad = nullptr;
	delete m_pAnswerList;
	m_pAnswerList = nullptr;
}

bool MiniGameAnimalCounter::Load()
{
	MiniGame::Load();
	MiniGameKit::LoadSprite(m_sprite, k_Sprite, k_Image);
	MiniGameKit::LoadSprite(m_readyButton, k_ReadySprite, k_ReadyImage);
	m_readyButton.GetRenderFX().SetScale(1.5f, 1.5f);
	for (int kind = 0; kind < KINDS; ++kind)
		for (int i = 0; i < INSTANCES; ++i)
		{
			// One node can stand in only one place, so each kind gets eight of them. The id is
			// also the index in m_animalNodes: kind 2, instance 3 is 2 * 8 + 3 = 19. A mesh that
			// gives no node leaves a null entry, which ResetAnimal and DrawPuzzle pass over.
			scene::ISceneNode* node = MiniGameKit::AddMeshNode(k_MESH_NAME[kind], kind * INSTANCES + i, true);
			m_animalNodes[kind * INSTANCES + i] = node;
			if (!node)
				continue;
			node->setVisible(true);
			if (node->getType() == scene::ESNT_ANIMATED_MESH)
			{
				scene::IAnimatedMeshSceneNode* a = static_cast<scene::IAnimatedMeshSceneNode*>(node);
				a->setAnimationSpeed(4800.0f);
				a->setLoopMode(true);
			}
		}
	for (int kind = 0; kind < KINDS; ++kind)
	{
		scene::ISceneNode* node = MiniGameKit::AddMeshNode(k_BUTTON_MESH_NAME[kind], QUESTION_NODE + kind, false);
		m_questionNodes[kind] = node;
		if (!node)
			continue;
		node->setVisible(true);
		node->setScale(core::vector3df(8, 8, 8));
	}
	ComputeCameraZ();
	m_pPad = new Numberpad2D(this);
	m_pPad->SetPosition(m_viewportW / 2, m_viewportH / 2 + 60);
	SetTitles(k_TextStudy);
	return true;
}

void MiniGameAnimalCounter::SetTitles(int textId)
{
	// The bar is measured with the question whatever textId is, so it keeps its width when the
	// study text gives way to the question. SetMiniGameState measures with the same k_Gap; a
	// different gap there would put the model beside its hole.
	const std::wstring question = FillTextGap(MiniGameKit::Text(k_TextQuestion), k_Gap, nullptr);
	m_fTitleStretch = GetTitleBGScale(m_pTitleFont, question.c_str(), -1, false, -7);
	SetPuzzleTitleBG(CentreX(), k_TitleY, m_fTitleStretch, 255);
	if (m_pTitleFont)
		m_pTitleFont->SetScale(1.0f);
	const int px = CentreX() - SCREEN_WIDTH / 2, py = SCREEN_HEIGHT / 2 - k_TitleY;
	if (m_pTitleTex)
		SetPuzzleTitle(textId == k_TextQuestion ? question.c_str() : MiniGameKit::Text(textId), px, py,
				Font::FONT_ALIGN_HCENTER, 255, true, -7);
	SetMiniGameName(MiniGameKit::Text(k_TextName), (int)((float)m_viewportX + 0.03f * (float)m_viewportW),
			(int)((float)m_viewportY + 0.15f * (float)m_viewportH));
}

// ---------------------------------------------------------------- the puzzle

void MiniGameAnimalCounter::GeneratePuzzle()
{
	const int L = m_nCurLevel;
	int tier = 0;
	for (int i = 0; i < TIERS; ++i)
		if (k_LEVEL_CRITICAL[i] <= L)
			tier = i;
	m_animals = k_LEVEL_DATA[tier][0];
	m_fewestKinds = k_LEVEL_DATA[tier][1];
	m_mostKinds = k_LEVEL_DATA[tier][2];
	const int A = (int)m_animals;
	const int n = Math::Rand((int)(m_fewestKinds + 0.1f), (int)(m_mostKinds + 0.1f), 0);
	m_kinds = n;

	int slots[SLOTS];
	for (int i = 0; i < SLOTS; ++i)
	{
		slots[i] = i;
		m_slotKinds[i] = -1;
	}
	int* pool = slots;
	int* out = m_slotOrder;
	GameHelper::RandNoOverlap(pool, out, SLOTS, SLOTS);
	for (int k = 0; k < KINDS; ++k)
		m_kindPool[k] = k;
	// After this draw the first n entries of m_shownKinds are the kinds on show and the others are
	// the absent ones. The choice of the asked kind and the filling of the slots both rest on that
	// split.
	pool = m_kindPool;
	out = m_shownKinds;
	GameHelper::RandNoOverlap(pool, out, KINDS, KINDS);

	// An index below n asks for a kind on show, one from n up for an absent kind, whose right
	// count is then 0. With 2 kinds the table gives p = 30. With all 6 kinds p is 0 and the second
	// draw is skipped, because its range would start at 6, past the last kind.
	int i = Math::Rand(0, n - 1, 0);
	const int r = Math::Rand(0, 100, 0);
	const int p = k_FRACTION_SHOW_NOEXIST_ANIMAL[n - 1];
	if (p > 0 && r <= p)
		i = Math::Rand(n, KINDS - 1, 0);
	m_nRightAnswer = m_shownKinds[i];

	// The first n animals take one kind each, so every kind on show has at least one animal; the
	// rest repeat those kinds. With 5 animals of 2 kinds, one kind can come up 4 times at most.
	// The slots left over keep -1 and stay empty.
	for (int j = 0; j < n; ++j)
		m_slotKinds[m_slotOrder[j]] = m_shownKinds[j];
	for (int j = n; j < A; ++j)
		m_slotKinds[m_slotOrder[j]] = m_shownKinds[Math::Rand(0, n - 1, 0)];
	m_rightCount = (int)std::count(m_slotKinds, m_slotKinds + SLOTS, m_nRightAnswer);

	m_flashX = (float)CentreX();
	m_flashY = (float)(m_viewportY + 50 + m_viewportH / 2);
	ResetAnimal();

	m_pPad->SetShownNumber(-1);
	m_pPad->SetTypedCount(0);
	m_pPad->SetCheckingNumber(m_rightCount);
	m_pPad->SetScale(1.5f);
	m_flashLevel = 5.0f;
	m_flashRadius = 400;
	m_bReady = false;

	m_pAnswerList->SetAnswerCount(1);
	const int w = MiniGameKit::FrameWidth(m_readyButton, 0), h = MiniGameKit::FrameHeight(m_readyButton, 0);
	const int left = CentreX() - w / 2, top = k_ReadyY - h / 2;
	core::rect<int> rect(left, top, left + w, top + h);
	m_pAnswerList->SetAnswerRect(0, rect);
}

void MiniGameAnimalCounter::ResetAnimal()
{
	m_sceneDepth = 500.0f;
	if (!m_bPlacesMade)
	{
		m_bPlacesMade = true;
		const int X = m_viewportX + m_viewportW / 2, Y = m_viewportY + 140 + m_viewportH / 2;
		const int offsets[PLACES][2] = {{-180, -90}, {60, -90}, {-300, -45}, {-60, -45}, {180, -45}, {-120, 0},
			{120, 0}, {-240, 45}, {0, 45}, {240, 45}, {-60, 90}, {180, 90}};
		for (int i = 0; i < PLACES; ++i)
		{
			m_places[i][0] = X + offsets[i][0];
			m_places[i][1] = Y + offsets[i][1];
		}
	}
	// The pool starts with the places low and central on the screen. Drawing from its first A + 2
	// entries keeps small groups together there and still varies them: 3 animals choose among
	// places 8, 10, 11, 5 and 6, while 10 animals choose among all 12.
	const int order[PLACES] = {8, 10, 11, 5, 6, 7, 9, 3, 2, 4, 0, 1};
	std::copy(order, order + PLACES, m_placePool);
	const int A = (int)m_animals;
	int* pool = m_placePool;
	int* out = m_chosenPlaces;
	GameHelper::RandNoOverlap(pool, out, A + 2, A);

	core::vector3df world[SLOTS];
	float depthScale[SLOTS];
	for (int a = 0; a < A; ++a)
	{
		const int place = m_chosenPlaces[a];
		world[a] = MiniGameKit::ScreenToWorld(m_places[place][0], m_places[place][1], m_sceneDepth);
		depthScale[a] = 1.0f;
		// The first table entry that is not below the place sets the size step. Place 8 passes 5
		// and 7 and stops at 10, so j is 3, the factor 1.3 and the node's final scale 3.9. Places
		// 0 to 2 keep the factor 1.0.
		if (place > 2)
			for (int j = 1; j < 5; ++j)
				if (k_SQARE_ARRAY[j] >= place)
				{
					depthScale[a] = 1.0f + 0.1f * (float)j;
					break;
				}
	}
	// Counts the nodes handed out per kind, so that animals of one kind get separate nodes. The
	// index a below runs over filled slots only and pairs them with the chosen places; it moves on
	// even when a node is missing, which leaves that place bare and the others unchanged.
	int next[KINDS] = {0, 0, 0, 0, 0, 0};
	int a = 0;
	for (int s = 0; s < SLOTS; ++s)
	{
		m_slotNodes[s] = nullptr;
		const int k = m_slotKinds[s];
		if (k < 0 || a >= A)
			continue;
		const int instance = next[k]++;
		scene::ISceneNode* node = instance < INSTANCES ? AnimalNode(k, instance) : nullptr;
		m_slotNodes[s] = node;
		if (node)
		{
			node->setPosition(world[a]);
			// Slots turn in pairs, even ones one way and odd ones the other. Slots 0 and 1 are not
			// turned, slot 9 turns by 4 * pi / 32, which is 22.5 degrees, and slot 8 by as much
			// the other way.
			const float turn = (float)(s / 2) * k_Pi / 32.0f * (s % 2 == 0 ? -1.0f : 1.0f);
			core::quaternion q;
			q.fromAngleAxis(turn, core::vector3df(0, 1, 0));
			node->setRotation(q);
			node->setVisible(true);
			const float sc = 3.0f * depthScale[a];
			node->setScale(core::vector3df(sc, sc, sc));
		}
		++a;
	}
}

// ---------------------------------------------------------------- states

void MiniGameAnimalCounter::SetMiniGameState(MiniGameState s)
{
	MiniGame::SetMiniGameState(s);
	if (s == MGS_Answer || s == MGS_TutoAnswer)
	{
		SetTitles(k_TextStudy);
		if (m_pPuzzleTitleNode)
			m_pPuzzleTitleNode->setScale(core::vector3df(0, 0, 1));
		m_flashRadius = 0;
		m_bStudyFinished = false;
		m_fZoomScale = 0.0f;

		// The asked animal's model stands in the middle of the question's gap.
		const std::wstring text = MiniGameKit::Text(k_TextQuestion);
		std::wstring prefix;
		const std::wstring full = FillTextGap(text, k_Gap, &prefix);
		int wPrefix = 0, wFull = 0, wGap = 0;
		const bool japanese = LangMgr::IsJapanese();
		if (Font* font = m_pTitleFont)
		{
			font->SetScale(japanese ? 1.5f : 0.7f);
			font->SetHorGap(japanese ? 0 : -7);
			wPrefix = font->GetOneLineLength(prefix.c_str(), -1);
			wFull = font->GetOneLineLength(full.c_str(), -1);
			wGap = font->GetOneLineLength(k_Gap, -1);
			font->SetScale(1.0f);
		}
		const int c = LangMgr::IsFranch() ? 20 : (japanese ? 30 : 4);
		const int px = CentreX() - SCREEN_WIDTH / 2;
		// Goes from the left end of the centred text over the words before the gap and half the
		// gap, less a correction per language. With px = 0, a full width of 300, a prefix of 100,
		// a gap of 20 and c = 4 this gives -150 + 100 + 10 - 4 = -44, counted from the screen's
		// centre.
		k_PROMPT_NODE_OFFSET_X = (int)((float)px - (float)wFull / 2.0f + (float)wPrefix + (float)wGap / 2.0f - (float)c);
		if (scene::ISceneNode* q = m_nRightAnswer >= 0 && m_nRightAnswer < KINDS ? QuestionNode(m_nRightAnswer) : nullptr)
		{
			// The gap's screen point at the scene's depth.
			q->setPosition(MiniGameKit::ScreenToWorld(k_PROMPT_NODE_OFFSET_X + SCREEN_WIDTH / 2, k_TitleY, m_sceneDepth));
			core::quaternion turn;
			turn.fromAngleAxis(-k_Pi / 2.0f, core::vector3df(1, 0, 0));
			q->setRotation(turn);
		}
		m_pPad->SetScale(0.0f);
	}
	else if (s == MGS_CheckAnswer)
		ShowResultMark(true);
	m_tutoStep = 0;
	m_timer = 0;
}

int MiniGameAnimalCounter::UpdateOnCreatePuzzle()
{
	GeneratePuzzle();
	return 1;
}

int MiniGameAnimalCounter::UpdateShowPuzzle()
{
	if (!m_bReady)
	{
		// In the tutorial the cursor's finished click, step 3, stands for the press, and the
		// answer list is not asked.
		const bool pressed = m_curState == MGS_TutoAnswer ? m_tutoStep > 2 : m_pAnswerList->GetSelectedIndex() == 0;
		// A press in the first 750 ms is taken for a touch left over from before: it is
		// dropped, not kept for later.
		if (pressed && m_timer >= 751)
		{
			m_bReady = true;
			m_readyTick = m_timer;
			MiniGameServices::Play(k_SndReady, 1);
		}
		else if (pressed && m_curState != MGS_TutoAnswer)
			m_pAnswerList->SetSelectedIndex(-1);
	}
	if (m_bReady)
	{
		if (m_timer - m_readyTick > 500)
		{
			m_readyTick = 0;
			m_flashRadius = 0;
			return 1;
		}
		// Runs the opening backwards. With the press at 1000 and the timer at 1250, half of the
		// 500 ms is left, so the level is 2.5 and the radius 200. The test above ends the study
		// before the level could turn negative.
		m_flashLevel = (float)(m_readyTick + 500 - m_timer) * 5.0f / 500.0f;
		m_flashRadius = (int)(m_flashLevel * 80.0f);
		return 0;
	}
	if (m_timer < 500)
	{
		m_flashLevel = (float)m_timer * 5.0f / 500.0f;
		m_flashRadius = (int)(m_flashLevel * 80.0f);
	}
	else
	{
		const float pop = SetZoomInOutLining(1, 0.3f, 160, 0.375f);
		if (m_pPuzzleTitleNode)
			m_pPuzzleTitleNode->setScale(core::vector3df(pop, pop, 1));
	}
	return 0;
}

void MiniGameAnimalCounter::AnswerStep()
{
	// Counts from the end of the study and not from the start of the state, because the player
	// decides how long the study lasts. After 250 ms the pad is at 0.75, half its full size.
	const int elapsed = m_timer - m_startTick;
	m_pPad->SetScale(elapsed < 500 ? (float)elapsed * 1.5f / 500.0f : 1.5f);
	const float pop = SetZoomInOutLining(2, 0.3f, 160, 0.375f);
	if (m_nRightAnswer >= 0 && m_nRightAnswer < KINDS && QuestionNode(m_nRightAnswer))
		QuestionNode(m_nRightAnswer)->setScale(core::vector3df(8.0f * pop, 8.0f * pop, 8.0f * pop));
}

int MiniGameAnimalCounter::UpdateOnAnswer()
{
	m_timer += gRealTimeInterval;
	if (!m_bStudyFinished)
	{
		if (UpdateShowPuzzle() != 1)
			return 0;
		m_bStudyFinished = true;
		m_startTick = m_timer;
		SetTitles(k_TextQuestion);
		if (m_pPuzzleTitleNode)
			m_pPuzzleTitleNode->setScale(core::vector3df(1, 1, 1));
	}
	AnswerStep();
	if (m_nAnswerResult == ANSWER_NONE)
	{
		// The pad returns -1 while no number has been settled, 1 for the right one and another
		// value for a wrong one.
		const int r = m_pPad->UpdateNumberPad();
		if (r != -1)
			SetAnswerResult(r == 1, CalcAnswerSpeed());
	}
	return m_nAnswerResult != ANSWER_NONE ? 1 : 0;
}

// Works through m_tutoStep: 0 waits 500 ms, 1 moves the cursor to the ready button, 2 clicks it, 3
// counts as the press and later waits out the first second of the answer, 4 lets m_tutor enter
// m_rightCount. The step is advanced before UpdateShowPuzzle, so a finished click can take effect
// in the same update.
int MiniGameAnimalCounter::UpdateOnTutoAnswer()
{
	m_timer += gRealTimeInterval;
	if (!m_bStudyFinished)
	{
		const core::rect<int>& r = m_pAnswerList->GetAnswerRect(0);
		if (m_tutoStep == 0 && m_timer > 500)
		{
			m_pTutoCursor->DoMoveTo(r.getCenter().X, r.getCenter().Y, 0.8f, false);
			m_tutoStep = 1;
		}
		else if (m_tutoStep == 1 && m_pTutoCursor->IsActionFinished())
		{
			m_pTutoCursor->DoClick(false);
			m_tutoStep = 2;
		}
		else if (m_tutoStep == 2 && m_pTutoCursor->IsActionFinished())
			m_tutoStep = 3;
		if (UpdateShowPuzzle() != 1)
			return 0;
		m_bStudyFinished = true;
		m_startTick = m_timer;
		SetTitles(k_TextQuestion);
		if (m_pPuzzleTitleNode)
			m_pPuzzleTitleNode->setScale(core::vector3df(1, 1, 1));
	}
	AnswerStep();
	if (m_tutoStep == 3)
	{
		if (m_timer - m_startTick > 1000)
		{
			m_tutor.Start(m_pPad, m_pTutoCursor, m_rightCount);
			m_tutoStep = 4;
		}
		return 0;
	}
	if (!m_tutor.Update())
		return 0;
	SetAnswerResult(true, ANSWER_SPEED_NORMAL);
	m_pTutoCursor->DoMoveTo(m_nTutoCursorStartX, m_nTutoCursorStartY, 0.8f, false);
	return 1;
}

int MiniGameAnimalCounter::UpdateOnCheckAnswer()
{
	m_timer += gRealTimeInterval;
	if (m_timer > 1000)
	{
		m_pPad->SetScale(0.0f);
		return 1;
	}
	// Closes the pad in the second half of the check: at 750 ms the scale is 250 * 1.5 / 500 =
	// 0.75. Before that it keeps the scale it had in the answer.
	if (m_timer >= 501)
		m_pPad->SetScale((float)(1000 - m_timer) * 1.5f / 500.0f);
	return 0;
}

// ---------------------------------------------------------------- drawing

void MiniGameAnimalCounter::DrawReadyPrompt(int x, int y)
{
	if (!FontManager::msSingleton)
		return;
	const bool japanese = LangMgr::IsJapanese();
	Font* font = FontManager::msSingleton->GetFont(japanese ? FontManager::FONT_JAPANESE : FontManager::FONT_S, 0,
			japanese ? 1.5f : 0.5f, japanese ? 0xFF000000 : 0xFFFFFFFF);
	if (!font)
		return;
	font->DrawText(MiniGameKit::Text(k_TextReady), x, y, Font::FONT_ALIGN_CENTER, -1, 2);
	// The font belongs to the manager and is shared, so its scale and colour are set back for the
	// next text.
	font->SetScale(1.0f);
	font->SetFontColor(0xFFFFFFFF);
}

void MiniGameAnimalCounter::DrawPuzzle()
{
	GFX_Start3DRender(true, nullptr);
	MiniGameKit::RenderTitleNodes(*this);
	for (scene::ISceneNode* node : m_slotNodes)
		if (node)
			node->render();
	GFX_End3DRender();
}

void MiniGameAnimalCounter::DrawFlash()
{
	Graphics* gfx = Root::msSingleton ? Root::msSingleton->m_pGraphics : nullptr;
	if (!gfx)
		return;
	GFX_Start2DRender();
	gfx->Draw2DPolygon(ScreenWiiToIphone(core::position2d<int>((int)(m_flashX + 0.5f), (int)(m_flashY + 0.5f))),
			(float)m_flashRadius, video::SColor(0x05FFFFFF), 32, 0.1f, true, 2);
	GFX_End2DRender();
	MiniGameServices::RenderStageForeGround();
}

void MiniGameAnimalCounter::RenderShowPuzzle()
{
	GFX_Start2DRender();
	if (m_sprite.GetSprite())
	{
		m_sprite.PaintFrame(0, 80, 70, 0);
		m_sprite.PaintFrame(11, 120, 80, 0);
	}
	if (m_readyButton.GetSprite())
	{
		const int x = CentreX();
		Mouse* mouse = MiniGameKit::GetMouse();
		if (m_bReady)
			m_readyButton.PaintFrame(0, (float)x, (float)k_ReadyY, 0);
		else if (m_pAnswerList->GetFocusIndex() == 0 && mouse && mouse->IsButtonDown(0))
			m_readyButton.PaintFrame(1, (float)x, (float)k_ReadyY, 0);
		else
		{
			GameHelper::SetPulse(m_readyButton.GetRenderFX(), 600, 0);
			m_readyButton.PaintFrame(0, (float)x, (float)k_ReadyY, 0);
			GameHelper::ResetPulse(m_readyButton.GetRenderFX());
		}
	}
	DrawReadyPrompt(CentreX(), k_ReadyY - 2);
	GFX_End2DRender();
	DrawPuzzle();
	// The light opens over the scene at first and closes after the ready press; the
	// forest's foreground covers what lies outside it.
	if (m_bReady || m_timer < 500)
		DrawFlash();
}

void MiniGameAnimalCounter::DrawAnswerPicture(bool check)
{
	GFX_Start2DRender();
	Graphics* gfx = Root::msSingleton ? Root::msSingleton->m_pGraphics : nullptr;
	video::IVideoDriver* driver = Root::msSingleton ? Root::msSingleton->m_pDriver : nullptr;
	if (gfx && driver)
		if (video::ITexture* foreground = driver->getTexture(k_Foreground))
			gfx->DrawImagePerspective(foreground, (int)((SCREEN_WIDTH - 1.5f * LOGIC_SCREEN_WIDTH) / 2), 0, 0.0f, false,
					1.5f, 1.5f, 0);
	m_pPad->DrawAnswerNumberPad();
	if (m_sprite.GetSprite())
	{
		m_sprite.PaintFrame(0, 80, 70, 0);
		// A count of 0 paints frame 1 and a count of 3 frame 4. The cap at 9 keeps the index at 10
		// or below, clear of frame 11, the picture used while the answer is open.
		if (check)
			m_sprite.PaintFrame(std::min(m_rightCount, 9) + 1, 130, 80, 0);
		else
			m_sprite.PaintFrame(11, 120, 80, 0);
	}
	GFX_End2DRender();
	GFX_Start3DRender(!check, nullptr);
	MiniGameKit::RenderTitleNodes(*this);
	if (m_nRightAnswer >= 0 && m_nRightAnswer < KINDS && QuestionNode(m_nRightAnswer))
		QuestionNode(m_nRightAnswer)->render();
	GFX_End3DRender();
}

void MiniGameAnimalCounter::RenderOnCreatePuzzle()
{
	MiniGameServices::RenderStageForeGround();
}

void MiniGameAnimalCounter::RenderOnShowPuzzle()
{
	// GeneratePuzzle leaves the radius at 400, which would show the light wide open before the
	// study opens it from 0. It is drawn closed here, and the stored value is put back.
	const int radius = m_flashRadius;
	m_flashRadius = 0;
	DrawFlash();
	m_flashRadius = radius;
}

void MiniGameAnimalCounter::RenderOnAnswer()
{
	if (m_bStudyFinished)
		DrawAnswerPicture(false);
	else
		RenderShowPuzzle();
}

void MiniGameAnimalCounter::RenderOnCheckAnswer()
{
	DrawAnswerPicture(true);
}
