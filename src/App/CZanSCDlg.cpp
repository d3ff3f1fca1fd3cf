/*
 * Builds the dock's contents once in the constructor and afterwards changes only the direction of
 * the row that holds the two toolbars. Adding a button and resizing the dock both end in the same
 * width check, so the arrangement follows the buttons as well as the window.
 */
#include "App/CZanSCDlg.h"

#include "GUI/Kit/QtText.h"
#include "General/Translator.h"

#include <QBoxLayout>
#include <QLabel>
#include <QResizeEvent>
#include <QToolBar>

namespace ZanLib {

CZanSCDlg::CZanSCDlg(QWidget* parent) : QDockWidget(ToQt(Tr("Control window")), parent) {
    setObjectName("controlWindow");
    // Without `DockWidgetClosable` in this set the dock has no close button of its own.
    setFeatures(QDockWidget::DockWidgetMovable | QDockWidget::DockWidgetFloatable);
    auto* body = new QWidget(this);
    auto* layout = new QVBoxLayout(body);
    layout->setContentsMargins(4, 2, 4, 2);
    m_toolBarRow = new QBoxLayout(QBoxLayout::LeftToRight);
    m_toolBarRow->setSpacing(0);
    for (int group = 0; group < 2; ++group) {
        m_toolBars[group] = new QToolBar(body);
        m_toolBars[group]->setObjectName(group == 0 ? "toolBar" : "toolBar2");
        m_toolBars[group]->setToolButtonStyle(Qt::ToolButtonTextOnly);
        m_toolBarRow->addWidget(m_toolBars[group]);
    }
    m_toolBarRow->addStretch();
    m_statistics = new QLabel(body);
    m_statistics->setObjectName("statistics");
    m_statistics->setTextFormat(Qt::PlainText);
    layout->addLayout(m_toolBarRow);
    layout->addWidget(m_statistics);
    setWidget(body);
}

void CZanSCDlg::AddToolButton(QAction& action, bool newGroup) {
    // `newGroup` counts only once the first group has a button, so the first button goes there
    // whatever it asks for. `m_filling` is not set back to 0: buttons added after the change stay
    // in the second group.
    if (newGroup && !m_toolBars[0]->actions().isEmpty())
        m_filling = 1;
    m_toolBars[m_filling]->addAction(&action);
    ArrangeToolBars();
}

void CZanSCDlg::ShowStatistics(const QString& text) {
    m_statistics->setText(text);
}

void CZanSCDlg::resizeEvent(QResizeEvent* event) {
    QDockWidget::resizeEvent(event);
    ArrangeToolBars();
}

void CZanSCDlg::ArrangeToolBars() {
    const QMargins margins = widget()->layout()->contentsMargins();
    const int room = width() - margins.left() - margins.right();
    const int needed = m_toolBars[0]->sizeHint().width() + m_toolBars[1]->sizeHint().width();
    // The margins of 4 on either side leave 292 of a width of 300. Toolbars that need 180 and 112
    // just fit side by side; one pixel more puts them one above the other.
    const auto direction = needed <= room ? QBoxLayout::LeftToRight : QBoxLayout::TopToBottom;
    if (m_toolBarRow->direction() != direction)
        m_toolBarRow->setDirection(direction);
}

} // namespace ZanLib
