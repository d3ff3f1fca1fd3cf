/*
 * Passes one joystick reading per tick to the navigator, then has it step. `Activities` serves
 * both to ask for ticks and to guard `OnTick`, so the window is read only while it exists.
 */
#include "ZanSC/View/Navigation/JoystickPoll.h"

#include "ZanSC/View/Navigation/Navigator.h"
#include "ZanSC/View/View.h"
#include "ZanSC/View/Window/RenderWindow.h"

namespace ZanLib {

std::uint32_t JoystickPoll::Activities() const {
    return m_view.enableJoystick && m_view.windowCreated ? std::uint32_t{Activity::Joystick} : 0u;
}

void JoystickPoll::OnTick() {
    if (!Activities() || !m_view.navigator)
        return;
    const RenderWindow::Joystick joystick = m_view.window->ReadJoystick();
    if (!joystick.present)
        return;
    m_view.navigator->OnJoystick({joystick.x, joystick.y, joystick.z, joystick.buttons});
    m_view.navigator->Step();
}

} // namespace ZanLib
