// Makes a node throb: its materials take the colour-add type and an add level that
// rises from 0 to the peak and falls back, half the period each way. Never ends.
#ifndef CORTEX_3D_NMSCENENODEANIMATORPULSE_H
#define CORTEX_3D_NMSCENENODEANIMATORPULSE_H

#include "irrlicht.h"

class NMSceneNodeAnimatorPulse : public irr::scene::ISceneNodeAnimator
{
public:
	NMSceneNodeAnimatorPulse(irr::u32 periodMs, irr::f32 peak, irr::u32 now);

	virtual void serializeAttributes(irr::io::IAttributes* out,
			irr::io::SAttributeReadWriteOptions* options = 0) const {}
	virtual void deserializeAttributes(irr::io::IAttributes* in,
			irr::io::SAttributeReadWriteOptions* options = 0) {}
	virtual ~NMSceneNodeAnimatorPulse() {}
	virtual void animateNode(irr::scene::ISceneNode* node, irr::u32 timeMs);
	//! Not clonable.
	virtual irr::scene::ISceneNodeAnimator* createClone(irr::scene::ISceneNode* node = 0,
			irr::scene::ISceneManager* newManager = 0) { return nullptr; }
	virtual irr::scene::ESCENE_NODE_ANIMATOR_TYPE getType() const { return irr::scene::ESNAT_UNKNOWN; }

	irr::f32 GetLevel() const { return m_fLevel; }

private:
	irr::u32 m_phaseStart;
	irr::f32 m_fPeak;
	irr::u32 m_period;
	irr::f32 m_fLevel;
	//! 0 rising, 1 falling.
	irr::s32 m_phase;
};

#endif
