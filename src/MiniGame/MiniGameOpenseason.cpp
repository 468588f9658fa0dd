#include "MiniGame/MiniGameOpenseason.h"

#include "3D/NMAspriteSceneNode.h"
#include "3D/NMStageManager.h"
#include "Common/Assert.h"
#include "Common/GameHelper.h"
#include "Common/Graphics.h"
#include "Common/InputManager.h"
#include "Common/Mouse.h"
#include "Lang.h"
#include "MiniGame/MiniGameKit.h"
#include "MiniGame/MiniGameServices.h"
#include "MiniGame/TutoCursor.h"
#include "Utility/Log.h"
#include "Utility/Math.h"
#include "Utility/MyStream.h"
#include "Utility/UniqueTimer.h"

#include <algorithm>
#include <cmath>
#include <cstdio>

namespace
{
	const char* const mResource[4] = {
		"INDEX 0 LEFT UNUSED",
		"data/minigames/openseason/openseason.bin",
		"data/minigames/openseason/minigame_openseason.bsprite",
		"data/minigames/openseason/minigame_openseason.png",
	};
	const char* const k_AnimalMeshes[MiniGameOpenseason::KINDS] = {
		"data/minigames/openseason/deer_jump.x", "data/minigames/openseason/hedgehog_run.x",
		"data/minigames/openseason/monkey_run.x", "data/minigames/openseason/rabbit_jump.x",
		"data/minigames/openseason/racoon_jump.x", "data/minigames/openseason/squirrel_jump.x",
	};
	const float k_AnimalScale[MiniGameOpenseason::KINDS] = {4.76f, 5.95f, 4.76f, 5.95f, 4.76f, 5.95f};
	const float scaleList[2] = {0.22f, 0.2f};
	const int AnimalListDirection[9] = {1, -1, 1, 1, -1, 1, -1, 1, -1};
	const int k_SndBosk = 19;
	const int k_TextName = 98;
	const int k_TextFollow = 240;
	const int k_TextQuestion = 241;
	const int k_TextTutorial = 307;
	const wchar_t* const k_Gap = L"     ";
	const int k_BoskModule = 5;
	const int k_BoskFrame = 6;

	NMStageManager* Stage() { return NMStageManager::msSingleton; }

	irr::core::quaternion Yaw(float degrees)
	{
		const float h = degrees * 3.1415927f / 180.0f * 0.5f;
		return irr::core::quaternion(0.0f, std::sin(h), 0.0f, std::cos(h));
	}
}

MiniGameOpenseason::MiniGameOpenseason()
	: MiniGame("OpenSeason"), m_boskCount(0), m_animalCount(0), m_bSpriteOk(false), m_bDataOk(false), m_commonStep(0),
	  m_allFinished(false), m_grass(nullptr), m_sx(1), m_sy(1), m_boskAlpha(1.0f), m_fading(false), m_right(false),
	  m_revealing(false), m_revealDir(1), m_tutoStep(0), m_degree(1), m_direction(AnimalListDirection),
	  questionTimeSlice(0.4f), globalScaleForQuestion(1.0f), k_PROMPT_NODE_OFFSET_X(0)
{
	for (int i = 0; i < MAX_BOSKS; ++i)
	{
		m_boskX[i] = m_boskY[i] = 0;
		m_touched[i] = false;
		m_boskNodes[i] = nullptr;
		for (int& n : m_neighbours[i])
			n = -1;
	}
	for (int i = 0; i < MAX_ANIMALS; ++i)
	{
		m_animals[i] = Animal{};
		m_animals[i].endBosk = -1;
		m_revealAnimals[i] = -1;
		m_revealX[i] = m_revealY[i] = m_revealTarget[i] = 0;
	}
	for (int k = 0; k < KINDS; ++k)
	{
		m_kindPool[k] = k;
		m_animalNodes[k] = nullptr;
	}
	for (auto& l : m_levels)
		for (int& v : l)
			v = 0;
	for (auto& p : m_boskScalePos)
		p[0] = p[1] = 0.0f;
	m_nTutoTextId = k_TextTutorial;
	m_nTutoCursorStartX = 450;
	m_nTutoCursorStartY = 350;
	m_sfx[0] = k_SndBosk;
	m_nSfxCount = 1;
	m_pAnswerRects = new irr::core::rect<int>[10];
}

MiniGameOpenseason::~MiniGameOpenseason()
{
	Release();
}

void MiniGameOpenseason::Release()
{
	delete[] m_pAnswerRects;
	m_pAnswerRects = nullptr;
	if (m_pSceneMgr && Stage())
		Stage()->SetMiniGameSceneMgr(m_pSceneMgr);
	for (irr::scene::ISceneNode*& n : m_animalNodes)
		if (n)
		{
			n->remove();
			n = nullptr;
		}
	for (NMAspriteSceneNode*& n : m_boskNodes)
		if (n)
		{
			n->remove();
			n = nullptr;
		}
	MiniGame::Release();
}

bool MiniGameOpenseason::LoadFile(void*, CFileStream* file)
{
	const unsigned int size = file->GetSize();
	CMemoryStream stream;
	stream.Attach(*file);
	for (auto& l : m_levels)
		for (int& v : l)
			v = stream.ReadShortBE();
	for (auto& p : m_boskScalePos)
	{
		p[0] = (float)stream.ReadShortBE() / 100.0f;
		p[1] = (float)stream.ReadShortBE() / 100.0f;
	}
	if (size < 836)
	{
		Logging::Warn(LogCat::MiniGame, "OpenSeason: \"%s\" holds %u of 836 bytes; every state ends at once\n", mResource[1], size);
		return false;
	}
	for (int L = 0; L < 100; ++L)
	{
		int* r = m_levels[L];
		const int before[4] = {r[0], r[1], r[2], r[3]};
		r[0] = std::min(std::max(r[0], 2), 4);
		r[1] = std::max(r[1], 1);
		r[2] = std::min(std::max(r[2], 1), r[0]);
		r[3] = std::min(std::max(r[3], 1), PATH - 1);
		if (before[0] != r[0] || before[1] != r[1] || before[2] != r[2] || before[3] != r[3])
			Logging::Warn(LogCat::MiniGame, "OpenSeason: level %d (%d bosks, %d ms, %d animals, %d jumps) is used as (%d, %d, %d, %d)\n", L,
					before[0], before[1], before[2], before[3], r[0], r[1], r[2], r[3]);
	}
	return true;
}

void MiniGameOpenseason::PlaceTitleIcon()
{
	std::wstring prefix;
	msg = FillTextGap(GameText(k_TextQuestion), k_Gap, &prefix);
	Font* font = m_pTitleFont;
	if (!font)
		return;
	const bool table = font->GetMode() == Font::MODE_TABLE;
	font->SetScale(table ? 0.7f : 1.5f);
	font->SetHorGap(table ? -7 : 0);
	const int P = font->GetOneLineLength(prefix.c_str(), -1);
	const int F = font->GetOneLineLength(msg.c_str(), -1);
	const int S = font->GetOneLineLength(k_Gap, -1);
	k_PROMPT_NODE_OFFSET_X =
			(int)((float)(m_viewportX + m_viewportW / 2) - (float)F / 2.0f + (float)P + (float)(S / 2) + (table ? -5 : -30));
	font->SetScale(1.0f);
}

bool MiniGameOpenseason::Initialize()
{
	MiniGame::Initialize();
	PlaceTitleIcon();
	return true;
}

bool MiniGameOpenseason::Load()
{
	MiniGame::Load();
	CFileStream file;
	if (file.RequestRead(mResource[1]))
		m_bDataOk = !MiniGameKit::LevelFileErased("OpenSeason", mResource[1], file) && LoadFile(nullptr, &file);
	else
		Logging::Warn(LogCat::MiniGame, "OpenSeason: cannot read \"%s\"; every state ends at once\n", mResource[1]);
	m_bSpriteOk = MiniGameServices::LoadSprite(m_sprite, mResource[2], mResource[3]);
	NMStageManager* stage = Stage();
	if (stage && m_bSpriteOk)
	{
		irr::scene::ISceneNode* root = m_pSceneMgr->getRootSceneNode();
		for (int i = 0; i < MAX_BOSKS; ++i)
		{
			NMAspriteSceneNode* n = new NMAspriteSceneNode(root, m_pSceneMgr, 4 + i, mResource[2], mResource[3],
					irr::core::vector3df(0, 0, 0), irr::core::quaternion(), irr::core::vector3df(1, 1, 1));
			n->drop();
			n->SetFrame(k_BoskFrame);
			n->m_bMirrorMode = true;
			n->setVisible(false);
			n->setMaterialFlag(irr::video::EMF_ZWRITE_ENABLE, false);
			n->setMaterialFlag(irr::video::EMF_ZBUFFER, false);
			m_boskNodes[i] = n;
		}
	}
	if (stage)
	{
		for (int k = 0; k < KINDS; ++k)
		{
			irr::scene::ISceneNode* n = stage->AddMinigameMeshNode(k_AnimalMeshes[k], k, SCENE_INDEX_MINIGAME, true);
			m_animalNodes[k] = n;
			if (!n)
				continue;
			n->setVisible(false);
			n->setMaterialFlag(irr::video::EMF_ZBUFFER, false);
			n->setMaterialFlag(irr::video::EMF_ZWRITE_ENABLE, false);
			if (n->getType() == irr::scene::ESNT_ANIMATED_MESH)
			{
				static_cast<irr::scene::IAnimatedMeshSceneNode*>(n)->setAnimationSpeed(4800);
				static_cast<irr::scene::IAnimatedMeshSceneNode*>(n)->setLoopMode(true);
			}
			n->setScale(irr::core::vector3df(k_AnimalScale[k], k_AnimalScale[k], k_AnimalScale[k]));
		}
		m_grass = stage->AddMinigameMeshNode("data/minigames/openseason/grass.x", 6, SCENE_INDEX_MINIGAME, false);
		if (m_grass)
		{
			m_grass->setVisible(true);
			m_grass->setPosition(irr::core::vector3df(0, -320, m_fCameraZ + 50));
			m_grass->setScale(irr::core::vector3df(12, 9, 1));
			m_grass->setMaterialFlag(irr::video::EMF_ZBUFFER, false);
			m_grass->setMaterialFlag(irr::video::EMF_ZWRITE_ENABLE, false);
			m_grass->getMaterial(0).MaterialTypeParam = 0.5f;
			m_grass->updateAbsolutePosition();
		}
	}
	m_fTitleStretch = GetTitleBGScale(m_pTitleFont, FillTextGap(GameText(k_TextQuestion), k_Gap, nullptr).c_str(), -1, false, -7);
	SetPuzzleTitleBG(m_viewportX + m_viewportW / 2, m_viewportY + 85, m_fTitleStretch, 255);
	SetMiniGameName(GameText(k_TextName), (int)((float)m_viewportX + 0.03f * (float)m_viewportW),
			(int)((float)m_viewportY + 0.15f * (float)m_viewportH));
	return true;
}

irr::core::vector3df MiniGameOpenseason::ScenePoint(float x, float y) const
{
	return irr::core::vector3df(x - (float)(SCREEN_WIDTH / 2), (float)(SCREEN_HEIGHT / 2) - y, m_fCameraZ);
}

// ---------------------------------------------------------------- puzzle

void MiniGameOpenseason::SetLayout(int n, int level)
{
	static const int k_Two[2][4] = {{1, -1, -1, -1}, {0, -1, -1, -1}};
	static const int k_Three[3][4] = {{1, 2, -1, -1}, {0, 2, -1, -1}, {1, 0, -1, -1}};
	static const int k_Four[4][4] = {{1, 2, -1, -1}, {0, 3, -1, -1}, {0, 3, -1, -1}, {2, 1, -1, -1}};
	static const int k_FourFull[4][4] = {{1, 2, 3, -1}, {0, 3, 2, -1}, {0, 3, 1, -1}, {2, 1, 0, -1}};
	const int(*table)[4] = nullptr;
	int first = 0;
	switch (n)
	{
	case 2: table = k_Two; m_degree = 1; first = 0; break;
	case 3: table = k_Three; m_degree = 2; first = 2; break;
	case 4:
		table = level >= 60 ? k_FourFull : k_Four;
		m_degree = level >= 60 ? 3 : 2;
		first = 5;
		break;
	default: NM_ASSERT(0);
	}
	m_direction = AnimalListDirection + first;
	const int W = m_viewportW, H = m_viewportH;
	const float h2 = (float)(int)((float)H * 0.5f);
	for (int b = 0; b < MAX_BOSKS; ++b)
		for (int j = 0; j < 4; ++j)
			m_neighbours[b][j] = b < n ? table[b][j] : -1;
	for (int b = 0; b < n; ++b)
	{
		const float* p = m_boskScalePos[first + b];
		m_boskX[b] = (int)(p[0] * (float)(W / 2 - 67) + (float)(W / 2));
		m_boskY[b] = (int)(p[1] * h2 + h2);
	}
}

bool MiniGameOpenseason::MakePaths(int level)
{
	const int* rec = m_levels[level];
	const int n = rec[0], A = rec[2], L = rec[3];
	int free[MAX_BOSKS];
	for (int b = 0; b < MAX_BOSKS; ++b)
		free[b] = b < n ? b : -1;
	for (int k = 0; k < KINDS; ++k)
		m_kindPool[k] = k;
	const int kTries = 200;
	for (int a = 0; a < A; ++a)
	{
		Animal& an = m_animals[a];
		int k, b, tries = 0;
		do
			k = Math::Rand(0, KINDS - 1);
		while (m_kindPool[k] == -1 && ++tries < kTries);
		do
			b = Math::Rand(0, n - 1);
		while (free[b] == -1 && ++tries < kTries);
		if (tries >= kTries)
			return false;
		an = Animal{};
		an.kind = m_kindPool[k];
		an.startBosk = b;
		an.jumps = L;
		an.x = (float)m_boskX[b];
		an.y = (float)m_boskY[b];
		for (int& p : an.path)
			p = -1;
		an.path[0] = b;
		int cur = b;
		for (int j = 1; j <= L; ++j)
		{
			int cand[4];
			for (int r = 0; r < 4; ++r)
				cand[r] = r < m_degree ? m_neighbours[cur][r] : -1;
			if (a > 0)
			{
				for (int r = 0; r < m_degree; ++r)
				{
					for (int e = 0; e < a; ++e)
						if (m_animals[e].path[j - 1] == cur && m_animals[e].path[j] == cand[r])
							cand[r] = -1;
					if (j == L && cand[r] == m_animals[0].endBosk)
						cand[r] = -1;
				}
				for (int r = 0; r < m_degree; ++r)
					if (cand[r] == -1)
					{
						if (!(j == L && cur == m_animals[0].endBosk))
							cand[r] = cur;
						break;
					}
			}
			int r = 0, drawTries = 0;
			bool ok;
			do
			{
				r = Math::Rand(0, m_degree - 1);
				ok = a == 0 ? (cand[r] != -1 && cand[r] != cur) : cand[r] != -1;
			} while (!ok && ++drawTries < kTries);
			// No way on from here (the last step standing on the asked animal's bosk):
			// the puzzle is drawn again.
			if (!ok)
				return false;
			an.path[j] = cand[r];
			cur = cand[r];
		}
		m_kindPool[k] = -1;
		an.endBosk = an.path[L];
		free[b] = -1;
	}
	return true;
}

void MiniGameOpenseason::GeneratePuzzle()
{
	if (!m_bDataOk || !m_bSpriteOk)
		return;
	const int L = m_nCurLevel;
	const int* rec = m_levels[L];
	m_boskCount = rec[0];
	m_animalCount = rec[2];
	const float H = (float)m_viewportH;
	const float moduleH = (float)m_sprite.GetSprite()->GetModuleHeight(k_BoskModule);
	m_sx = m_sy = moduleH > 0 ? H * scaleList[0] / moduleH : 1.0f;
	const float v = ((float)(int)(H * scaleList[1]) + H * scaleList[0]) / (float)rec[1] * 1000.0f;
	const double animSpeed = 4800.0 / rec[1] * 800.0;
	for (int k = 0; k < KINDS; ++k)
	{
		m_kindPool[k] = k;
		if (irr::scene::ISceneNode* n = m_animalNodes[k])
		{
			n->setVisible(false);
			if (n->getType() == irr::scene::ESNT_ANIMATED_MESH)
			{
				static_cast<irr::scene::IAnimatedMeshSceneNode*>(n)->setAnimationSpeed((float)animSpeed);
				static_cast<irr::scene::IAnimatedMeshSceneNode*>(n)->setCurrentFrame(0);
			}
		}
	}
	for (Animal& a : m_animals)
		a.endBosk = -1;
	SetLayout(m_boskCount, L);
	for (bool& t : m_touched)
		t = false;
	int attempts = 0;
	while (!MakePaths(L) && ++attempts < 100)
		for (Animal& a : m_animals)
			a.endBosk = -1;
	if (attempts >= 100)
		m_animalCount = 1; // the asked animal alone always has a way
	for (int a = 0; a < m_animalCount; ++a)
		m_animals[a].speed = v;
	m_commonStep = 0;
	m_allFinished = false;
	m_revealing = false;
	for (int& a : m_revealAnimals)
		a = -1;
	m_nRightAnswer = m_animals[0].endBosk;
	PlaceTitleIcon();
	questionTimeSlice = 0.4f;
	m_fZoomScale = 0.0f;
	m_nZoomElementId = 0;
}

// ---------------------------------------------------------------- movement

void MiniGameOpenseason::UpdateAnimals(float dt)
{
	m_allFinished = true;
	bool moved = false;
	for (int i = 0; i < m_animalCount; ++i)
	{
		Animal& a = m_animals[i];
		irr::scene::ISceneNode* node = m_animalNodes[a.kind];
		if (a.step >= a.jumps)
		{
			a.finished = true;
			continue;
		}
		const float tx = (float)m_boskX[a.path[a.step + 1]], ty = (float)m_boskY[a.path[a.step + 1]];
		const float fx = (float)m_boskX[a.path[a.step]], fy = (float)m_boskY[a.path[a.step]];
		if (a.x == tx && a.y == ty)
		{
			a.arrived = true;
			a.inBosk = false;
			if (node)
			{
				node->setVisible(false);
				if (node->getType() == irr::scene::ESNT_ANIMATED_MESH)
					static_cast<irr::scene::IAnimatedMeshSceneNode*>(node)->setCurrentFrame(0);
			}
			if (!a.finished)
				m_allFinished = false;
			continue;
		}
		a.arrived = false;
		moved = true;
		const float dx = tx - fx, dy = ty - fy;
		const double len = std::sqrt((double)dx * dx + (double)dy * dy);
		const float ca = len > 0 ? (float)(dx / len) : 0.0f, sa = len > 0 ? (float)(dy / len) : 0.0f;
		const float angle = std::acos(std::min(std::max(ca, -1.0f), 1.0f));
		const double r = std::sqrt((double)(tx - a.x) * (tx - a.x) + (double)(ty - a.y) * (ty - a.y));
		if (r < 30 && !a.inBosk)
		{
			if (m_boskNodes[a.path[a.step + 1]])
				m_boskNodes[a.path[a.step + 1]]->SetAnimation(0, 1);
			a.inBosk = true;
			MiniGameServices::Stop(k_SndBosk);
			MiniGameServices::Play(k_SndBosk, 1);
			if (node)
				node->setVisible(false);
		}
		if (r * r > (double)(dt * a.speed) * (dt * a.speed))
		{
			a.x += a.speed * ca * dt;
			a.y += sa * a.speed * dt;
		}
		else
		{
			a.x = tx;
			a.y = ty;
		}
		if (node)
		{
			node->setPosition(ScenePoint(a.x, a.y + 20));
			const float d = angle / 3.1415927f * 180.0f + 0.0001f;
			const int k = (int)d;
			irr::core::quaternion q;
			bool diagonal = false;
			if (k == 0 || k == 180)
			{
				q = Yaw(d - 90.0f);
				diagonal = sa != 0.0f;
			}
			else if (k == 90)
				q = Yaw(sa < 0 ? -180.0f : d - 90.0f);
			else
				diagonal = true;
			if (diagonal)
			{
				const float Y = ca > 0 ? (sa < 0 ? -150.0f : -30.0f) : (sa < 0 ? 150.0f : 30.0f);
				const float hy = Y * 3.1415927f / 360.0f, ht = -30.0f * 3.1415927f / 360.0f;
				q = irr::core::quaternion(std::cos(hy) * std::sin(ht), std::sin(hy) * std::cos(ht),
						std::sin(hy) * std::sin(ht), std::cos(hy) * std::cos(ht));
			}
			node->setRotation(q);
			node->updateAbsolutePosition();
			if (!a.inBosk)
				node->setVisible(true);
		}
		if (!a.finished)
			m_allFinished = false;
	}
	if (!moved && !m_allFinished)
	{
		++m_commonStep;
		for (int i = 0; i < m_animalCount; ++i)
			m_animals[i].step = m_commonStep;
	}
}

void MiniGameOpenseason::UpdateBosk()
{
	const float h5 = m_bSpriteOk ? (float)m_sprite.GetSprite()->GetModuleHeight(k_BoskModule) : 0.0f;
	const float ms = (float)UniqueTimer::GetGameClock().GetIntervalTime();
	for (int i = 0; i < MAX_BOSKS; ++i)
	{
		NMAspriteSceneNode* n = m_boskNodes[i];
		if (!n)
			continue;
		if (i < m_boskCount)
		{
			n->setScale(irr::core::vector3df(m_sx, m_sy, 1.0f));
			n->setVisible(true);
			n->setPosition(ScenePoint((float)m_boskX[i], (float)m_boskY[i] + 0.5f * m_sy * h5));
			n->updateAbsolutePosition();
			n->UpdateAnimation(ms);
		}
		else
			n->setVisible(false);
	}
}

// ---------------------------------------------------------------- states

void MiniGameOpenseason::SetMiniGameState(MiniGameState s)
{
	MiniGame::SetMiniGameState(s);
	switch (s)
	{
	case MGS_ShowPuzzle:
		m_revealing = false;
		for (int& a : m_revealAnimals)
			a = -1;
		if (m_pTitleTex)
			SetPuzzleTitle(GameText(k_TextFollow), 0, 155, Font::FONT_ALIGN_HCENTER, 255, true, -7);
		if (m_pPuzzleTitleNode)
			m_pPuzzleTitleNode->setScale(irr::core::vector3df(0, 0, 1));
		m_nZoomElementId = -1;
		break;
	case MGS_Answer:
	case MGS_TutoAnswer:
		if (m_pTitleTex)
			SetPuzzleTitle(msg.c_str(), m_viewportX + m_viewportW / 2, m_viewportY + 85, Font::FONT_ALIGN_HCENTER, 255,
					false, -7);
		if (m_pPuzzleTitleNode)
			m_pPuzzleTitleNode->setScale(irr::core::vector3df(1, 1, 1));
		if (s == MGS_Answer)
			m_fZoomScale = 0.0f;
		break;
	case MGS_CheckAnswer:
		ShowResultMark(true);
		break;
	default:
		break;
	}
	m_tutoStep = 0;
}

int MiniGameOpenseason::UpdateOnCreatePuzzle()
{
	GeneratePuzzle();
	return 1;
}

int MiniGameOpenseason::UpdateOnShowPuzzle()
{
	if (!m_bDataOk || !m_bSpriteOk)
		return 1;
	PopPuzzleTitle(1);
	const float dt = (float)UniqueTimer::GetGameClock().GetIntervalTime() / 1000.0f;
	UpdateBosk();
	if (m_fading)
	{
		m_boskAlpha += dt;
		if (m_boskAlpha > 1.0f)
		{
			m_boskAlpha = 1.0f;
			m_fading = false;
		}
		for (NMAspriteSceneNode* n : m_boskNodes)
			if (n)
				n->getMaterial(0).AlphaFactor = m_boskAlpha;
		return 0;
	}
	UpdateAnimals(dt);
	if (m_allFinished && questionTimeSlice > 0.0f)
	{
		questionTimeSlice = std::max(questionTimeSlice - dt, 0.0f);
		globalScaleForQuestion = (float)std::fabs(std::sin((0.5 - questionTimeSlice) * 4.712389f));
		return 1;
	}
	return 0;
}

void MiniGameOpenseason::BoskRects()
{
	const int w = (int)(m_sx * (float)m_sprite.GetSprite()->GetModuleWidth(k_BoskModule));
	const int h = (int)(m_sy * (float)m_sprite.GetSprite()->GetModuleHeight(k_BoskModule));
	for (int b = 0; b < m_boskCount; ++b)
	{
		const int left = m_boskX[b] - w / 2, top = m_boskY[b] - h / 2;
		m_pAnswerRects[b] = irr::core::rect<int>(left, top, left + w, top + h);
	}
}

bool MiniGameOpenseason::RevealStep()
{
	for (int n = MAX_ANIMALS - 1; n >= 0; --n)
		if (m_revealDir * m_revealX[n] < m_revealDir * m_revealTarget[n])
		{
			m_revealX[n] += 24 * m_revealDir;
			return false;
		}
	return true;
}

void MiniGameOpenseason::OpenBosk(int b, bool tutorial)
{
	if (m_boskNodes[b])
		m_boskNodes[b]->SetAnimation(0, 1);
	m_nFocusIdx = b;
	if (!tutorial)
		m_right = b == m_animals[0].endBosk;
	if ((tutorial || m_right) && m_nCurLevel < 99 && m_levels[m_nCurLevel][0] != m_levels[m_nCurLevel + 1][0])
		m_fading = true;
	m_revealing = true;
	m_revealDir = m_direction[b];
	const float g = 1.8f * m_sx * globalScaleForQuestion * (float)m_revealDir * 0.5f;
	int n = 0, offset = 0;
	for (int a = 0; a < MAX_ANIMALS && a < m_animalCount; ++a)
		if (m_animals[a].endBosk == b)
		{
			const int kind = m_animals[a].kind;
			m_revealAnimals[n] = a;
			m_revealX[n] = m_boskX[b];
			m_revealY[n] = (int)((float)m_boskY[b] - 0.5f * (1.8f * m_sy * globalScaleForQuestion)
					* (float)m_sprite.GetFrameHeight(kind) + 32.0f);
			const int m = (int)((float)(m_sprite.GetFrameWidth(kind) + 1) * g + 3.0f * (float)m_revealDir);
			m_revealTarget[n] = m_revealX[n] + (m_revealDir > 0 ? 50 * m_revealDir : 60 * m_revealDir) + 2 * offset + m;
			offset += m;
			++n;
		}
}

void MiniGameOpenseason::UpdateMouse()
{
	if (!(m_nInputFlags & 2))
		return;
	if (m_revealing)
	{
		if (RevealStep() && m_nAnswerResult == ANSWER_NONE)
			SetAnswerResult(m_right, CalcAnswerSpeed());
		return;
	}
	Mouse* mouse = static_cast<Mouse*>(InputManager::GetSingleton().GetInputDevice("MOUSE_0"));
	const int x = mouse->GetCursorX(), y = mouse->GetCursorY();
	bool any = false;
	for (int b = 0; b < m_boskCount; ++b)
	{
		m_touched[b] = m_pAnswerRects[b].isPointInside(irr::core::position2d<int>(x, y));
		if (m_touched[b] && mouse->WasButtonReleased(0))
		{
			OpenBosk(b, false);
			return;
		}
		any = any || m_touched[b];
	}
	if (any)
		m_bTouchFocus = true;
	else
	{
		if (m_bTouchFocus && !m_bKeyFocusMode)
			m_nFocusIdx = -1;
		m_bTouchFocus = false;
	}
}

void MiniGameOpenseason::UpdateTutoCursor()
{
	if (m_revealing)
	{
		if (RevealStep() && m_nAnswerResult == ANSWER_NONE)
			SetAnswerResult(true, ANSWER_SPEED_NORMAL);
		return;
	}
	const int b = m_animals[0].endBosk;
	if (b < 0)
		return;
	if (m_tutoStep == 0)
	{
		const irr::core::rect<int>& r = m_pAnswerRects[b];
		m_pTutoCursor->DoMoveTo(r.getCenter().X, r.getCenter().Y, 0.8f, false);
		m_pTutoCursor->DoClick(false);
		m_tutoStep = 1;
	}
	else if (m_pTutoCursor->IsActionFinished())
	{
		m_bTouchFocus = true;
		OpenBosk(b, true);
		m_tutoStep = 0;
		m_pTutoCursor->DoMoveTo(450, 350, 0.8f, false);
	}
}

int MiniGameOpenseason::UpdateOnAnswer()
{
	if (!m_bDataOk || !m_bSpriteOk)
		return 1;
	UpdateBosk();
	UpdateAnimals((float)UniqueTimer::GetGameClock().GetIntervalTime() / 1000.0f);
	BoskRects();
	UpdateMouse();
	return m_nAnswerResult != ANSWER_NONE ? 1 : 0;
}

int MiniGameOpenseason::UpdateOnTutoAnswer()
{
	if (!m_bDataOk || !m_bSpriteOk)
		return 1;
	UpdateBosk();
	UpdateAnimals((float)UniqueTimer::GetGameClock().GetIntervalTime() / 1000.0f);
	BoskRects();
	UpdateTutoCursor();
	return m_nAnswerResult != ANSWER_NONE ? 1 : 0;
}

int MiniGameOpenseason::UpdateOnCheckAnswer()
{
	if (!m_bDataOk || !m_bSpriteOk)
		return 1;
	for (bool& t : m_touched)
		t = false;
	const float ms = (float)UniqueTimer::GetGameClock().GetIntervalTime();
	for (int i = 0; i < m_boskCount; ++i)
		if (m_boskNodes[i])
			m_boskNodes[i]->UpdateAnimation(ms);
	if (m_fading)
	{
		m_boskAlpha = std::max(m_boskAlpha - ms / 1000.0f, 0.0f);
		for (NMAspriteSceneNode* n : m_boskNodes)
			if (n)
				n->getMaterial(0).AlphaFactor = m_boskAlpha;
	}
	if (GameHelper::m_stateLapse > 500)
	{
		m_revealing = false;
		for (int& a : m_revealAnimals)
			a = -1;
		return 1;
	}
	return 0;
}

// ---------------------------------------------------------------- drawing

void MiniGameOpenseason::DrawAnswers()
{
	RenderTitleNodes();
	if (!m_bDataOk || !m_bSpriteOk)
		return;
	RenderFX& fx = m_sprite.GetRenderFX();
	if (m_revealing)
	{
		GFX_Start2DRender();
		fx.SetScale(1.8f * m_sx * globalScaleForQuestion, 1.8f * m_sy * globalScaleForQuestion);
		for (int n = 0; n < MAX_ANIMALS; ++n)
			if (m_revealAnimals[n] >= 0)
				m_sprite.PaintFrame(m_animals[m_revealAnimals[n]].kind, (float)m_revealX[n], (float)m_revealY[n], 0);
		fx.SetScale(1.0f, 1.0f);
		GFX_End2DRender();
	}
	GFX_Start3DRender(true, nullptr);
	if (m_grass)
		m_grass->render();
	for (NMAspriteSceneNode* n : m_boskNodes)
		if (n && n->isVisible())
			n->renderMirror();
	for (irr::scene::ISceneNode* n : m_animalNodes)
		if (n && n->isVisible())
			n->render();
	for (NMAspriteSceneNode* n : m_boskNodes)
		if (n && n->isVisible())
			n->render();
	GFX_End3DRender();
	if (m_allFinished)
	{
		GFX_Start2DRender();
		const float s = SetZoomInOutLining(2, 0.3f, 160, 0.375f);
		fx.SetScale(0.5f * s, 0.5f * s);
		m_sprite.PaintFrame(m_animals[0].kind, (float)k_PROMPT_NODE_OFFSET_X, 0.06f * (float)m_viewportH + 60.0f, 0);
		fx.SetScale(1.0f, 1.0f);
		GFX_End2DRender();
	}
}

void MiniGameOpenseason::RenderOnShowPuzzle()
{
	DrawAnswers();
	RenderTitleNodes();
}
