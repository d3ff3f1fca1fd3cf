#include "App/CZanSCDlg.h"

#include "GUI/Kit/QtText.h"
#include "General/Translator.h"

#include <QLabel>
#include <QToolBar>
#include <QVBoxLayout>

namespace ZanLib {

CZanSCDlg::CZanSCDlg(QWidget* parent) : QDockWidget(ToQt(Tr("Control window")), parent) {
    setObjectName("controlWindow");
    setFeatures(QDockWidget::DockWidgetMovable | QDockWidget::DockWidgetFloatable);
    auto* body = new QWidget(this);
    auto* layout = new QVBoxLayout(body);
    layout->setContentsMargins(4, 2, 4, 2);
    m_toolBar = new QToolBar(body);
    m_toolBar->setObjectName("toolBar");
    m_toolBar->setToolButtonStyle(Qt::ToolButtonTextOnly);
    m_statistics = new QLabel(body);
    m_statistics->setObjectName("statistics");
    m_statistics->setTextFormat(Qt::PlainText);
    layout->addWidget(m_toolBar);
    layout->addWidget(m_statistics);
    setWidget(body);
}

void CZanSCDlg::ShowStatistics(const QString& text) {
    m_statistics->setText(text);
}

} // namespace ZanLib
