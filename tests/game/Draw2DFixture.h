// Fixtures for the 2-D drawing tests: Root with a device, Graphics and the sprite cache,
// a camera like the engine's (perspective, adapted to the screen orientation), a node that
// records the quads painted on it, and sprite files made with the sprite writer.
#ifndef CORTEX_TESTS_DRAW2D_FIXTURE_H
#define CORTEX_TESTS_DRAW2D_FIXTURE_H

#include "GLESFixture.h"

#include "Common/ASpriteManager.h"
#include "Common/AnimObject2D.h"
#include "Common/ASpriteWriter.h"
#include "Common/Graphics.h"
#include "Platform/GLView.h"
#include "Root.h"

#include <initializer_list>
#include <string>
#include <vector>

//! A perspective camera that sets the driver's transforms when it renders, turning them
//! by the driver's 3-D orientation as the phone's camera does.
class TestCamera : public irr::scene::ICameraSceneNode
{
public:
	explicit TestCamera(irr::video::IVideoDriver* driver, float aspect)
	: ICameraSceneNode(-1, irr::core::vector3df(0, 0, 0), irr::core::quaternion(), irr::core::vector3df(1, 1, 1)),
	  m_driver(driver), m_aspect(aspect)
	{
	}

	void render() override
	{
		irr::core::matrix4 proj;
		proj.buildProjectionMatrixPerspectiveFovLH(m_fov, m_aspect, 1.0f, 3000.0f);
		m_driver->Orientation3DProjectionTransform(proj.pointer(), m_driver->getOrientation3D());
		m_view.buildCameraLookAtMatrixLH(getPosition(), m_target, m_up);
		m_driver->Orientation3DViewTransform(m_view.pointer(), m_driver->getOrientation3D());
		m_proj = proj;
		m_driver->setTransform(irr::video::ETS_PROJECTION, m_proj);
		m_driver->setTransform(irr::video::ETS_VIEW, m_view);
		++renders;
	}
	const irr::core::aabbox3d<irr::f32>& getBoundingBox() const override { return m_box; }
	void setProjectionMatrix(const irr::core::matrix4& p, bool) override { m_proj = p; }
	const irr::core::matrix4& getProjectionMatrix() const override { return m_proj; }
	const irr::core::matrix4& getViewMatrix() const override { return m_view; }
	bool OnEvent(const irr::SEvent&) override { return false; }
	void setTarget(const irr::core::vector3df& pos) override { m_target = pos; }
	const irr::core::vector3df& getTarget() const override { return m_target; }
	void setUpVector(const irr::core::vector3df& pos) override { m_up = pos; }
	const irr::core::vector3df& getUpVector() const override { return m_up; }
	irr::f32 getNearValue() const override { return 1.0f; }
	irr::f32 getFarValue() const override { return 3000.0f; }
	irr::f32 getAspectRatio() const override { return m_aspect; }
	irr::f32 getFOV() const override { return m_fov; }
	void setNearValue(irr::f32) override {}
	void setFarValue(irr::f32) override {}
	void setAspectRatio(irr::f32 a) override { m_aspect = a; }
	void setFOV(irr::f32 f) override { m_fov = f; }
	const irr::scene::SViewFrustum* getViewFrustum() const override { return nullptr; }
	void setInputReceiverEnabled(bool) override {}
	bool isInputReceiverEnabled() const override { return false; }

	int renders = 0;

private:
	irr::video::IVideoDriver* m_driver;
	float m_aspect;
	float m_fov = 0.4712389f;
	irr::core::vector3df m_target = irr::core::vector3df(0, 0, 100);
	irr::core::vector3df m_up = irr::core::vector3df(0, 1, 0);
	irr::core::matrix4 m_proj;
	irr::core::matrix4 m_view;
	irr::core::aabbox3d<irr::f32> m_box;
};

//! Stands in for a text node: keeps every appended quad with its material.
class RecordingNode : public irr::scene::ISceneNode, public IQuadBatchNode
{
public:
	struct Batch
	{
		irr::video::SMaterial material;
		std::vector<irr::video::S3DVertex> vertices;
		std::vector<irr::u16> indices;
	};

	RecordingNode()
	: ISceneNode(-1, irr::core::vector3df(0, 0, 0), irr::core::quaternion(), irr::core::vector3df(1, 1, 1))
	{
	}
	void render() override {}
	const irr::core::aabbox3d<irr::f32>& getBoundingBox() const override { return m_box; }
	void AppendQuad(irr::video::SMaterial& material, void* vertices, irr::u32 vertexCount, const irr::u16* indices,
			irr::u32 indexCount) override
	{
		appends.push_back(Batch());
		Batch& b = appends.back();
		b.material = material;
		const irr::video::S3DVertex* v = static_cast<const irr::video::S3DVertex*>(vertices);
		b.vertices.assign(v, v + vertexCount);
		b.indices.assign(indices, indices + indexCount);
	}

	std::vector<Batch> appends;

private:
	irr::core::aabbox3d<irr::f32> m_box;
};

//! Root, Graphics and the sprite cache over a device; sprite files in the test folder.
template <class Base>
class Draw2DBase : public Base
{
protected:
	void StartGame(irr::IrrlichtDevice* dev)
	{
		root = new Root(dev);
		root->m_pDriver = dev->getVideoDriver();
		graphics = new Graphics();
		root->m_pGraphics = graphics;
		sprites = new ASpriteManager();
	}

	void StopGame()
	{
		delete sprites;
		sprites = nullptr;
		delete graphics;
		graphics = nullptr;
		delete root;
		root = nullptr;
	}

	//! Writes the sprite and its image under a name unique to the test; returns the paths.
	void WriteSprite(const ASpriteWriter& writer, const SpriteImage& image, const std::string& name,
			std::string& spritePath, std::string& imagePath)
	{
		const std::string base = std::string(CORTEX_TEST_TMP) + "/" +
			testing::UnitTest::GetInstance()->current_test_info()->name() + "_" + name;
		spritePath = base + ".bsprite";
		imagePath = base + ".png";
		std::string error;
		ASSERT_TRUE(writer.Write(spritePath, error)) << error;
		ASSERT_TRUE(image.WritePng(imagePath, error)) << error;
	}

	Root* root = nullptr;
	Graphics* graphics = nullptr;
	ASpriteManager* sprites = nullptr;
};

//! The real OpenGL ES driver, turned a quarter as on the phone, with a camera.
class GLESDrawFixture : public Draw2DBase<GLESFixture>
{
protected:
	void SetUp() override
	{
		GLESFixture::SetUp();
		if (this->HasFatalFailure())
			return;
		RegisterGameMaterials();
		driver->setOrientation3D(irr::video::EOO_QUARTER_TURN);
		camera = new TestCamera(driver, (float)GLView::kSurfaceWidth / (float)GLView::kSurfaceHeight);
		device->getSceneManager()->setActiveCamera(camera);
		StartGame(device);
	}

	void TearDown() override
	{
		StopGame();
		if (camera)
			camera->drop();
		camera = nullptr;
		GLESFixture::TearDown();
	}

	//! The game's own materials 26 to 29 are registered by the game at start-up; these tests
	//! use the engine's vertex-alpha renderer in their places, unless they need the game's
	//! (which blends by the texture's alpha too).
	virtual void RegisterGameMaterials()
	{
		for (int i = 0; i < 4; ++i)
			driver->addMaterialRenderer(driver->getMaterialRenderer(irr::video::EMT_TRANSPARENT_VERTEX_ALPHA));
	}

	//! The surface after the frames painted in order at scale 1.5 at design (367, 240) on
	//! black: there one sprite pixel is one surface pixel, its (x, y) from the frames' anchor
	//! at surface (160 + y, 200 + x).
	std::vector<unsigned char> PaintFramesOnBlack(AnimObject2D& a, std::initializer_list<int> frames)
	{
		driver->beginScene(true, true, irr::video::SColor(255, 0, 0, 0));
		graphics->Start2DRender();
		a.SetScale(1.5f, 1.5f);
		for (int f : frames)
			a.PaintFrame(f, 367, 240, 0);
		graphics->End2DRender();
		std::vector<unsigned char> shot((size_t)GLView::kSurfaceWidth * GLView::kSurfaceHeight * 4);
		irr::video::GL.glReadPixels(0, 0, GLView::kSurfaceWidth, GLView::kSurfaceHeight, GL_RGBA, GL_UNSIGNED_BYTE,
				shot.data());
		driver->endScene();
		return shot;
	}

	//! The RGBA pixel of a PaintFramesOnBlack surface at (x, y) from the frames' anchor.
	static const unsigned char* AnchorPixel(const std::vector<unsigned char>& shot, int x, int y)
	{
		return &shot[((size_t)(200 + x) * GLView::kSurfaceWidth + (size_t)(160 + y)) * 4];
	}

	TestCamera* camera = nullptr;
};

//! The real driver with a node that records paints instead of drawing them.
class RecordFixture : public GLESDrawFixture
{
protected:
	void SetUp() override
	{
		GLESDrawFixture::SetUp();
		node = new RecordingNode();
	}

	void TearDown() override
	{
		if (node)
			node->drop();
		node = nullptr;
		GLESDrawFixture::TearDown();
	}

	//! Paints go to the recording node, in uncentred coordinates.
	void RecordPaints()
	{
		graphics->SetTexturedMaterial(true);
		graphics->SetRenderOnNode(true);
		graphics->SetTargetNode(node);
	}

	RecordingNode* node = nullptr;
};

#endif
