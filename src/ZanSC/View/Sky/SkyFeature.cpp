#include "ZanSC/View/Sky/SkyFeature.h"

#include "ZanSC/View/Sky/Atmosphere.h"
#include "ZanSC/View/View.h"

namespace ZanLib {

void SkyFeature::OnGLReady() {
    Follow();
}

void SkyFeature::ApplySettings() {
    if (!m_view.windowCreated)
        return;
    Follow();
    // The settings have just put the light back where they keep it; under the simulated sky the sun decides.
    if (m_view.atmosphere)
        m_view.PlaceSunFromSettings();
}

void SkyFeature::OnModelChanged() {
    // The clouds' extent follows the horizon, which follows the model.
    if (m_view.atmosphere) {
        m_view.ComputeHorizonDistance();
        m_view.SetupSkyWeather();
    }
}

void SkyFeature::Draw(FrameSlot slot) {
    if (slot == FrameSlot::Sky)
        m_view.DrawSky();
    else if (slot == FrameSlot::Clouds)
        m_view.DrawClouds();
}

void SkyFeature::Follow() {
    if (m_view.simulatedSky != bool(m_view.atmosphere))
        m_view.InitLighting(m_view.simulatedSky);
}

} // namespace ZanLib
