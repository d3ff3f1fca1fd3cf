#include "GUI/Kit/DynamicDialog.h"

#include "GUI/Kit/Controls.h"
#include "GUI/Kit/QtText.h"
#include "GUI/Kit/TranslateWidgets.h"
#include "GUI/Kit/WindowPlacement.h"
#include "General/MessageBox.h"
#include "General/Translator.h"

#include <QAbstractButton>
#include <QCheckBox>
#include <QCloseEvent>
#include <QComboBox>
#include <QDesktopServices>
#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QPlainTextEdit>
#include <QProgressBar>
#include <QRadioButton>
#include <QTimer>
#include <QTreeWidget>
#include <QUrl>

namespace ZanLib {
namespace {

constexpr int kMargin = 5;

int g_nextAutomaticId = DynamicDialog::kFirstAutomaticId;
bool g_modalRunning = false;

bool EndsAsOk(int id) {
    return id == 1 || id == 3 || id == 6;
}

bool EndsAsCancel(int id) {
    return id == 2 || id == 7;
}

} // namespace

bool DynamicDialog::IsModalRunning() {
    return g_modalRunning;
}

void DynamicDialog::SetModalRunning(bool running) {
    g_modalRunning = running;
}

DynamicDialog::DynamicDialog(QWidget* parent, bool resizable)
    : QDialog(parent), m_textColour(palette().color(QPalette::WindowText)),
      m_bkColour(palette().color(QPalette::Window)) {
    setSizeGripEnabled(resizable);
}

QWidget* DynamicDialog::MakeControl(ControlType type, const std::string& caption, std::uint32_t style, int id) {
    const QString text = ToQt(caption);
    switch (type) {
    case ControlType::Button:
        switch (style & ControlStyle::ButtonKindMask) {
        case ControlStyle::CheckBox: return new QCheckBox(text, this);
        case ControlStyle::RadioButton: return new QRadioButton(text, this);
        case ControlStyle::GroupBox: return new QGroupBox(text, this);
        default: {
            QPushButton* button = MakeButton(text, id, this);
            connect(button, &QPushButton::clicked, this, [this, id] { Command(id); });
            return button;
        }
        }
    case ControlType::Edit:
        if (style & ControlStyle::MultiLine) {
            auto* edit = new QPlainTextEdit(text, this);
            edit->setReadOnly(style & ControlStyle::ReadOnly);
            return edit;
        } else {
            auto* edit = new QLineEdit(text, this);
            edit->setReadOnly(style & ControlStyle::ReadOnly);
            if (style & ControlStyle::Password)
                edit->setEchoMode(QLineEdit::Password);
            return edit;
        }
    case ControlType::Static: {
        auto* label = new QLabel(text, this);
        label->setTextFormat(Qt::PlainText);
        label->setWordWrap(true);
        label->setAlignment(Qt::AlignLeft | Qt::AlignTop);
        return label;
    }
    case ControlType::ListBox: {
        auto* list = new QListWidget(this);
        // A double click acts for the list itself, whatever its identifier.
        connect(list, &QListWidget::itemDoubleClicked, this, [this, id] { Command(id); });
        return list;
    }
    case ControlType::ComboBox: return new QComboBox(this);
    case ControlType::Progress: {
        auto* bar = new QProgressBar(this);
        bar->setRange(0, 100);
        bar->setTextVisible(false);
        return bar;
    }
    case ControlType::TreeView: {
        auto* tree = new QTreeWidget(this);
        tree->setHeaderHidden(true);
        connect(tree, &QTreeWidget::itemDoubleClicked, this, [this, id] { Command(id); });
        return tree;
    }
    }
    return nullptr;
}

int DynamicDialog::AddControl(ControlType type, const std::string& caption, std::uint32_t style, const QRect* place,
                              ControlBinding binding, int id, CommandCallback onCommand) {
    if (id == 0)
        id = g_nextAutomaticId++;
    QWidget* widget = MakeControl(type, caption, style, id);
    if (!widget) {
        MessageBoxEx({.text = Tr("Failed to create DlgItem.")});
        return 0;
    }
    widget->setObjectName(QString::number(id));
    widget->setEnabled(!(style & ControlStyle::Disabled));
    if (style & ControlStyle::Hidden)
        widget->hide();
    // Places are (left, top) to (right, bottom), and the dialog grows round its controls.
    const QRect area = place ? *place : QRect(QPoint(10, nextY), QPoint(120, nextY + kLineHeight));
    nextY += kLineHeight;
    QRect grown = m_area;
    grown.setLeft(std::min(m_area.left(), area.left()));
    grown.setTop(std::min(m_area.top(), area.top()));
    if (area.right() > m_area.right())
        grown.setRight(area.right() + kMargin);
    if (area.bottom() > m_area.bottom())
        grown.setBottom(area.bottom() + kMargin);
    m_area = grown;
    m_items.push_back({widget, id, area, binding, std::move(onCommand)});
    ApplyFont(m_items.back());
    if (m_onEvent)
        widget->installEventFilter(this);
    if (m_customColours)
        ApplyColours(*widget);
    if (m_initialised) {
        Place(*widget, area);
        widget->show();
    }
    return id;
}

int DynamicDialog::AddButton(int id, const std::string& caption, CommandCallback onCommand, const QRect* place) {
    return AddControl(ControlType::Button, caption, 0, place, {}, id, std::move(onCommand));
}

QWidget* DynamicDialog::FindItem(int id) const {
    for (const Item& item : m_items)
        if (item.id == id)
            return item.widget;
    return nullptr;
}

void DynamicDialog::SetWindowTitleText(const std::string& title) {
    setWindowTitle(ToQt(title));
}

void DynamicDialog::SetFont(const QFont& font) {
    m_font = font;
    ApplyFonts();
}

void DynamicDialog::SetFontSize(int points) {
    m_pointSize = points;
    ApplyFonts();
}

void DynamicDialog::ApplyFonts() {
    if (!m_font)
        return;
    // The dialog's own font sizes its dialog units, so the controls move with it.
    QDialog::setFont(*m_font);
    for (const Item& item : m_items)
        ApplyFont(item);
    if (m_initialised) {
        for (const Item& item : m_items)
            Place(*item.widget, item.place);
    }
}

void DynamicDialog::ApplyFont(const Item& item) const {
    if (!m_font)
        return;
    QFont font = *m_font;
    const bool isButton = qobject_cast<QAbstractButton*>(item.widget) || qobject_cast<QGroupBox*>(item.widget);
    if (m_pointSize > 0 && !isButton)
        font.setPointSize(m_pointSize);
    item.widget->setFont(font);
}

void DynamicDialog::SetTextColor(const QColor& colour) {
    m_textColour = colour;
    ApplyColours();
}

void DynamicDialog::SetBkColor(const QColor& colour, bool transparent) {
    m_bkColour = colour;
    m_transparentBk = transparent;
    ApplyColours();
}

void DynamicDialog::ApplyColours() {
    m_customColours = true;
    setSizeGripEnabled(false);
    setAutoFillBackground(true);
    ApplyColours(*this);
    for (const Item& item : m_items)
        ApplyColours(*item.widget);
}

void DynamicDialog::ApplyColours(QWidget& control) const {
    QPalette colours = control.palette();
    for (const QPalette::ColorRole role : {QPalette::WindowText, QPalette::Text, QPalette::ButtonText})
        colours.setColor(role, m_textColour);
    for (const QPalette::ColorRole role : {QPalette::Window, QPalette::Base, QPalette::Button})
        colours.setColor(role, m_bkColour);
    control.setPalette(colours);
    // An opaque text fills its own rectangle; a transparent one lets the dialog show through.
    if (qobject_cast<QLabel*>(&control) || qobject_cast<QAbstractButton*>(&control))
        control.setAutoFillBackground(!m_transparentBk);
}

void DynamicDialog::SetEventCallback(EventCallback callback) {
    const bool wasSet = static_cast<bool>(m_onEvent);
    m_onEvent = std::move(callback);
    if (wasSet || !m_onEvent)
        return;
    for (const Item& item : m_items)
        item.widget->installEventFilter(this);
}

bool DynamicDialog::event(QEvent* event) {
    if (m_onEvent && m_onEvent(*this, *this, *event))
        return true;
    return QDialog::event(event);
}

bool DynamicDialog::eventFilter(QObject* watched, QEvent* event) {
    if (m_onEvent && m_onEvent(*this, *watched, *event))
        return true;
    return QDialog::eventFilter(watched, event);
}

void DynamicDialog::SetTimerCallback(int milliseconds, Callback callback) {
    m_onTimer = std::move(callback);
    m_timerPeriod = milliseconds;
    if (!m_timer) {
        m_timer = new QTimer(this);
        m_timer->setSingleShot(true);
        connect(m_timer, &QTimer::timeout, this, [this] {
            if (m_onTimer)
                m_onTimer(*this);
        });
    }
    if (m_initialised)
        m_timer->start(milliseconds);
}

void DynamicDialog::Initialise() {
    for (const Item& item : m_items)
        Place(*item.widget, item.place);
    resize(std::max(width(), UnitsAcross(*this, m_area.right())),
           std::max(height(), UnitsDown(*this, m_area.bottom())));
    LoadBindings();
    CentreWindow(*this, parentWidget());
    TranslateWindow(this);
    m_initialised = true;
    if (m_onInit)
        m_onInit(*this);
    if (m_timer && m_timerPeriod >= 0)
        m_timer->start(m_timerPeriod);
}

int DynamicDialog::DoModal() {
    if (m_autoOkCancel) {
        nextY += 6;
        const QRect ok(QPoint(10, nextY), QPoint(60, nextY + 14));
        const QRect cancel(QPoint(65, nextY), QPoint(115, nextY + 14));
        AddControl(ControlType::Button, Tr("OK"), 0, &ok, {}, 1);
        AddControl(ControlType::Button, Tr("Cancel"), 0, &cancel, {}, 2);
    }
    SetModalRunning(true);
    const int result = exec();
    SetModalRunning(false);
    return m_pressedId != 0 ? m_pressedId : result;
}

void DynamicDialog::Command(int id) {
    if (id > 0 && id < 8)
        m_pressedId = id;
    for (const Item& item : m_items)
        if (item.id == id && item.onCommand)
            item.onCommand(*this, id);
    if (EndsAsOk(id)) {
        SaveBindings();
        End(1);
    } else if (EndsAsCancel(id)) {
        End(2);
    } else if (id == 9) {
        if (!m_helpTarget.empty())
            QDesktopServices::openUrl(QUrl::fromUserInput(ToQt(m_helpTarget)));
    } else if (parentWidget()) {
        emit commandForParent(id);
    }
}

void DynamicDialog::End(int result) {
    if (m_onEnd)
        m_onEnd(*this, result);
    done(m_pressedId != 0 ? m_pressedId : result);
}

void DynamicDialog::LoadBindings() {
    for (std::size_t index = 0; index < m_items.size(); ++index) {
        const Item& item = m_items[index];
        if (auto* const* text = std::get_if<std::string*>(&item.binding)) {
            if (auto* line = qobject_cast<QLineEdit*>(item.widget))
                line->setText(ToQt(**text));
            else if (auto* lines = qobject_cast<QPlainTextEdit*>(item.widget))
                lines->setPlainText(ToQt(**text));
        } else if (auto* const* number = std::get_if<int*>(&item.binding)) {
            if (auto* check = qobject_cast<QCheckBox*>(item.widget))
                check->setChecked(**number != 0);
            else if (qobject_cast<QRadioButton*>(item.widget))
                TickRadio(index, **number);
            else if (auto* list = qobject_cast<QListWidget*>(item.widget))
                list->setCurrentRow(**number);
            else if (auto* combo = qobject_cast<QComboBox*>(item.widget))
                combo->setCurrentIndex(**number);
        }
    }
}

void DynamicDialog::TickRadio(std::size_t first, int chosen) {
    for (std::size_t index = first; index < m_items.size(); ++index) {
        auto* radio = qobject_cast<QRadioButton*>(m_items[index].widget);
        if (!radio)
            break;
        radio->setChecked(static_cast<int>(index - first) == chosen);
    }
}

void DynamicDialog::SaveBindings() {
    for (const Item& item : m_items) {
        if (auto* const* text = std::get_if<std::string*>(&item.binding)) {
            if (auto* line = qobject_cast<QLineEdit*>(item.widget))
                **text = FromQt(line->text());
            else if (auto* lines = qobject_cast<QPlainTextEdit*>(item.widget))
                **text = FromQt(lines->toPlainText());
        } else if (auto* const* number = std::get_if<int*>(&item.binding)) {
            if (auto* check = qobject_cast<QCheckBox*>(item.widget)) {
                **number = check->isChecked();
            } else if (qobject_cast<QRadioButton*>(item.widget)) {
                **number = TickedRadioFrom(item);
            } else if (auto* list = qobject_cast<QListWidget*>(item.widget)) {
                **number = list->currentRow();
            } else if (auto* combo = qobject_cast<QComboBox*>(item.widget)) {
                **number = combo->currentIndex();
            }
        }
    }
}

int DynamicDialog::TickedRadioFrom(const Item& first) const {
    // The group is the run of radio buttons that begins with the bound one.
    int index = 0;
    for (auto item = m_items.begin() + (&first - m_items.data()); item != m_items.end(); ++item, ++index) {
        const auto* radio = qobject_cast<const QRadioButton*>(item->widget);
        if (!radio)
            break;
        if (radio->isChecked())
            return index;
    }
    return -1;
}

void DynamicDialog::Place(QWidget& control, const QRect& place) const {
    control.setGeometry(UnitsAcross(*this, place.left()), UnitsDown(*this, place.top()),
                        UnitsAcross(*this, place.right() - place.left()),
                        UnitsDown(*this, place.bottom() - place.top()));
}

void DynamicDialog::reject() {
    Command(2);
}

void DynamicDialog::showEvent(QShowEvent* event) {
    if (!m_initialised)
        Initialise();
    QDialog::showEvent(event);
}

void DynamicDialog::resizeEvent(QResizeEvent* event) {
    QDialog::resizeEvent(event);
    if (m_onSize)
        m_onSize(*this, size());
}

void DynamicDialog::closeEvent(QCloseEvent* event) {
    if (m_onClose && !m_onClose(*this)) {
        event->ignore();
        return;
    }
    event->accept();
    Command(2);
}

} // namespace ZanLib
