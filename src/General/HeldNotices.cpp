/*
 * Installs itself as the current prompts and collects plain notices in a list, while other
 * requests go on to the prompts it replaced. ShowAll and TakeTexts first restore those prompts and
 * then empty the list, so a second call finds nothing.
 */
#include "General/HeldNotices.h"

#include <utility>

namespace ZanLib {

HeldNotices::HeldNotices() : m_previous(Prompts::Install(this)) {}

HeldNotices::~HeldNotices() {
    GiveBack();
}

BoxResult HeldNotices::ShowMessage(const BoxRequest& request) {
    if ((request.flags & BoxStyle::ButtonMask) != BoxStyle::Ok || request.neverShowAgain != nullptr)
        return Previous().ShowMessage(request);
    m_notices.push_back({std::string(request.title), std::string(request.text), request.flags});
    return BoxResult::Ok;
}

void HeldNotices::ShowAll() {
    // Has to come first, or these boxes would land in the list again instead of being shown.
    GiveBack();
    for (const Notice& notice : std::exchange(m_notices, {}))
        TitledMessageBox(notice.text, notice.title, notice.flags);
}

std::string HeldNotices::TakeTexts() {
    GiveBack();
    std::string texts;
    for (const Notice& notice : std::exchange(m_notices, {})) {
        std::string_view text = notice.text;
        while (text.ends_with('\n'))
            text.remove_suffix(1);
        texts.append("\n\n").append(text);
    }
    return texts;
}

void HeldNotices::GiveBack() {
    // Makes the call effective once, so the destructor does nothing after ShowAll or TakeTexts.
    if (!std::exchange(m_holding, false))
        return;
    // Prompts that were installed over these meanwhile stay.
    if (Prompts* replaced = Prompts::Install(m_previous); replaced != this)
        Prompts::Install(replaced);
}

Prompts& HeldNotices::Previous() {
    // Stands in when no prompts were installed before, so that requests can still be passed on.
    static Prompts logging;
    return m_previous ? *m_previous : logging;
}

} // namespace ZanLib
