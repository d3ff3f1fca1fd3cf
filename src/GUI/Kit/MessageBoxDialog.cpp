/*
 * Builds a message box from a request and turns clicks and keys into the number that ends it. The
 * constructor lays out the icon, text, check box and buttons; `SizeTextToContents` stores a size
 * that the text field then gives as its hint, so the layout carries it on to the box. The dialog
 * also filters its children's events, so its own key rules come before theirs. Clicks and the
 * confirming key meet in `Press`, while Escape goes through `reject`. The order and numbers in
 * `ButtonSet` matter beyond the captions, as the default flags count positions and the focus and
 * key rules look for certain numbers.
 */
#include "GUI/Kit/MessageBoxDialog.h"

#include "GUI/Kit/Controls.h"
#include "GUI/Kit/QtText.h"
#include "General/Translator.h"

#include <QCheckBox>
#include <QDesktopServices>
#include <QFontDatabase>
#include <QGuiApplication>
#include <QHBoxLayout>
#include <QLabel>
#include <QPlainTextEdit>
#include <QScreen>
#include <QStyle>
#include <QUrl>
#include <QVBoxLayout>

#include <algorithm>

namespace ZanLib {
namespace {

constexpr int kNeverShowId = 15;
constexpr int kTextId = 14;
constexpr int kIconId = 20;
// `Press` treats this number apart and keeps the box open, so a button that should end the box
// must not carry it.
constexpr int kHelpId = 9;

struct ButtonSpec {
    const char* caption;
    int id;
};

// Every set holds at least one button, which `OpeningFocus` and `eventFilter` rely on when they
// take the front of `m_buttons`. An unlisted value gives a lone Ok.
std::vector<ButtonSpec> ButtonSet(std::uint32_t flags) {
    switch (flags & BoxStyle::ButtonMask) {
    case BoxStyle::OkCancel: return {{"Ok", 1}, {"Cancel", 2}};
    case BoxStyle::AbortRetryIgnore: return {{"Abort", 3}, {"Retry", 4}, {"Ignore", 5}};
    case BoxStyle::YesNoCancel: return {{"Yes", 6}, {"No", 7}, {"Cancel", 2}};
    case BoxStyle::YesNo: return {{"Yes", 6}, {"No", 7}};
    // Continue shares 6 with Yes and Exit shares 3 with Abort, so callers get the same numbers for
    // both pairs. Having 6 also gives Continue the opening focus when the flags choose nothing
    // else.
    case BoxStyle::ContinueExit: return {{"Continue", 6}, {"Exit", 3}};
    case BoxStyle::OkCancelHelp: return {{"Ok", 1}, {"Cancel", 2}, {"Help", kHelpId}};
    default: return {{"Ok", 1}};
    }
}

QStyle::StandardPixmap IconOf(std::uint32_t flags) {
    switch (flags & BoxStyle::IconMask) {
    case BoxStyle::IconError: return QStyle::SP_MessageBoxCritical;
    case BoxStyle::IconQuestion: return QStyle::SP_MessageBoxQuestion;
    case BoxStyle::IconExclamation: return QStyle::SP_MessageBoxWarning;
    default: return QStyle::SP_MessageBoxInformation;
    }
}

/// A read-only text field that asks for the room its text needs.
class MessageText : public QPlainTextEdit {
public:
    using QPlainTextEdit::QPlainTextEdit;

    // Set by `SizeTextToContents` in the constructor; until then it is an invalid size.
    QSize wanted;

    [[nodiscard]] QSize sizeHint() const override { return wanted; }
    // The layout takes the larger of this and `wanted`, so even a one-word text gets a field 60
    // units wide.
    [[nodiscard]] QSize minimumSizeHint() const override { return {UnitsAcross(*this, 60), UnitsDown(*this, 25)}; }
};

/// The largest text area a box may take on the screen that shows it.
QSize TextLimits(const QWidget& box) {
    QSize limits(900, 800);
    if (const QScreen* screen = box.screen() ? box.screen() : QGuiApplication::primaryScreen()) {
        // The fixed limits hold unless the screen is too small for them. With 1024 x 768
        // available, 954 is not below 900, so the width stays; 718 is below 800, so the height
        // becomes 614 - 50 = 564.
        const QSize size = screen->availableGeometry().size();
        if (size.width() - 70 < limits.width())
            limits.setWidth(size.width() * 4 / 5 - 70);
        if (size.height() - 50 < limits.height())
            limits.setHeight(size.height() * 4 / 5 - 50);
    }
    return limits;
}

} // namespace

MessageBoxDialog::MessageBoxDialog(const BoxRequest& request, QWidget* parent)
    : QDialog(parent), m_flags(request.flags), m_helpTarget(ToQt(request.helpTarget)) {
    setWindowTitle(request.title.empty() ? QGuiApplication::applicationDisplayName() : ToQt(request.title));
    setSizeGripEnabled(request.resizable);

    auto* textRow = new QHBoxLayout;
    if (request.flags & BoxStyle::IconMask) {
        auto* icon = new QLabel(this);
        icon->setObjectName(QString::number(kIconId));
        const int size = style()->pixelMetric(QStyle::PM_MessageBoxIconSize, nullptr, this);
        icon->setPixmap(style()->standardIcon(IconOf(request.flags), nullptr, this).pixmap(size, size));
        icon->setAlignment(Qt::AlignTop | Qt::AlignHCenter);
        textRow->addWidget(icon);
    }
    auto* text = new MessageText(this);
    m_text = text;
    text->setObjectName(QString::number(kTextId));
    text->setReadOnly(true);
    text->setLineWrapMode(QPlainTextEdit::NoWrap);
    text->setTextInteractionFlags(Qt::TextSelectableByMouse | Qt::TextSelectableByKeyboard);
    text->setFrameShape(QFrame::NoFrame);
    text->viewport()->setAutoFillBackground(false);
    if (request.fixedFont)
        text->setFont(QFontDatabase::systemFont(QFontDatabase::FixedFont));
    QString content = ToQt(request.text);
    // Only `\n` counts as a line end when the text is measured, and a stray `\r` would add to a
    // line's width.
    content.remove(u'\r');
    text->setPlainText(content);
    // Measures with the field's font and frame, so both must be set before this call.
    SizeTextToContents(content, request.fixedFont);
    textRow->addWidget(text, 1);

    auto* layout = new QVBoxLayout(this);
    layout->addLayout(textRow, 1);
    if (request.neverShowAgain) {
        auto* check = new QCheckBox(ToQt(Tr("Never show this message again")), this);
        check->setObjectName(QString::number(kNeverShowId));
        check->setChecked(*request.neverShowAgain);
        // The pointer is copied because `request` itself may be gone by the time the user clicks.
        // Each toggle writes through it at once, so the choice stands however the box is closed.
        bool* destination = request.neverShowAgain;
        connect(check, &QCheckBox::toggled, this, [destination](bool checked) { *destination = checked; });
        layout->addWidget(check);
    }
    auto* buttonRow = new QHBoxLayout;
    buttonRow->addStretch();
    layout->addLayout(buttonRow);
    AddButtons(request.flags);
    for (QAbstractButton* button : m_buttons)
        buttonRow->addWidget(button);
    buttonRow->addStretch();
    // Holds the box at the layout's size hint, which follows from the size wanted by the text.
    if (!request.resizable)
        layout->setSizeConstraint(QLayout::SetFixedSize);

    // Must come after the last child is made, or that child's keys would bypass `eventFilter`. The
    // search is recursive, so the text field's inner widgets are covered too.
    for (QWidget* child : findChildren<QWidget*>())
        child->installEventFilter(this);
}

void MessageBoxDialog::AddButtons(std::uint32_t flags) {
    const std::vector<ButtonSpec> set = ButtonSet(flags);
    for (std::size_t index = 0; index < set.size(); ++index) {
        QPushButton* button = MakeButton(ToQt(Tr(set[index].caption)), set[index].id, this);
        button->setMinimumWidth(UnitsAcross(*this, 54));
        // The first button is never marked here; `OpeningFocus` deals with that case.
        button->setDefault((index == 1 && (flags & BoxStyle::DefaultSecond)) ||
                           (index == 2 && (flags & BoxStyle::DefaultThird)));
        // A copy for the lambda, since `set` is gone when the button is clicked.
        const int id = set[index].id;
        connect(button, &QPushButton::clicked, this, [this, id] { Press(id); });
        m_buttons.push_back(button);
    }
}

// Three lines with a spacing of 16 and a widest line of 200 give 4 * 16 + 8 = 72 high and 210
// wide, before the margins. An empty text still counts as one line: 40, raised to 50.
void MessageBoxDialog::SizeTextToContents(const QString& content, bool fixedFont) {
    const QFontMetrics metrics(fixedFont ? m_text->font() : font());
    const QStringList lines = content.split(u'\n');
    int widest = 0;
    for (const QString& line : lines)
        widest = std::max(widest, metrics.horizontalAdvance(line));
    const QSize limits = TextLimits(*this);
    const int margins = 2 * (m_text->frameWidth() + static_cast<int>(m_text->document()->documentMargin()));
    const int scrollBar = style()->pixelMetric(QStyle::PM_ScrollBarExtent, nullptr, this);
    int height = static_cast<int>(lines.size() + 1) * metrics.lineSpacing() + metrics.lineSpacing() / 2;
    int width = widest + 10;
    // Both tests must run before the clamping below, after which neither could be true.
    const bool tooHigh = height > limits.height();
    const bool tooWide = width > limits.width();
    height = std::max(std::min(height, limits.height()), 50);
    width = std::min(width, limits.width());
    // A scroll bar takes its room from the other direction: a text that is too high needs extra
    // width for the vertical bar. The cast holds because the constructor makes `m_text` a
    // `MessageText`.
    static_cast<MessageText*>(m_text)->wanted =
        QSize(width + margins + (tooHigh ? scrollBar : 0), height + margins + (tooWide ? scrollBar : 0));
    if (tooHigh || tooWide)
        m_text->setFrameShape(QFrame::StyledPanel);
    // A text that fits needs no scroll bar; the field's own reckoning of its lines would add one for a few pixels.
    if (!tooHigh)
        m_text->setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    if (!tooWide)
        m_text->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
}

// The check box counts as one position after the last button, so a default flag can reach it: with
// a lone Ok, position 1 is the check box. Position 0 or one past the end falls through to Ok, then
// to 6 (Yes or Continue), then to the first button, as with Abort, Retry and Ignore.
QAbstractButton* MessageBoxDialog::OpeningFocus() const {
    std::vector<QAbstractButton*> all = m_buttons;
    if (auto* check = FindControl<QAbstractButton>(*this, kNeverShowId))
        all.push_back(check);
    const std::uint32_t chosen = (m_flags & BoxStyle::DefaultMask) >> 8;
    if (chosen != 0 && chosen < all.size())
        return all[chosen];
    for (const int id : {1, 6})
        if (auto* button = FindControl<QAbstractButton>(*this, id))
            return button;
    return m_buttons.front();
}

void MessageBoxDialog::showEvent(QShowEvent* event) {
    QDialog::showEvent(event);
    m_text->moveCursor(QTextCursor::Start);
    // Remembered because `eventFilter` falls back on it once the focus has moved elsewhere.
    m_focusOnOpening = OpeningFocus();
    m_focusOnOpening->setFocus(Qt::OtherFocusReason);
    ClipRectToMonitor(*this, true);
}

bool MessageBoxDialog::eventFilter(QObject* watched, QEvent* event) {
    const DialogKey key = DialogKeyOf(*event);
    if (key == DialogKey::Other)
        return QDialog::eventFilter(watched, event);
    if (key == DialogKey::Escape) {
        reject();
        return true;
    }
    // A focused button wins, then Ok, then the button that had the opening focus, then the first.
    // In a Yes/No box with the focus in the text there is no 1, so the opening choice is pressed.
    // If the check box had the opening focus, it is not among `m_buttons` and the first button is
    // taken.
    const auto focused = std::ranges::find(m_buttons, focusWidget());
    if (focused != m_buttons.end())
        Press(ControlId(*focused));
    else if (FindControl(*this, 1))
        Press(1);
    else if (std::ranges::find(m_buttons, m_focusOnOpening) != m_buttons.end())
        Press(ControlId(m_focusOnOpening));
    else
        Press(ControlId(m_buttons.front()));
    // Consumes the key, so that neither the child nor `QDialog` acts on it a second time.
    return true;
}

void MessageBoxDialog::Press(int id) {
    if (id == kHelpId) {
        if (!m_helpTarget.isEmpty())
            QDesktopServices::openUrl(QUrl::fromUserInput(m_helpTarget));
        return;
    }
    done(id);
}

// `QDialog::reject` would end with 0, which is no button's number. This runs for Escape and the
// window's close even when the set has no Cancel button.
void MessageBoxDialog::reject() {
    done(static_cast<int>(BoxResult::Cancel));
}

} // namespace ZanLib
