/*
 * Copies an object's information record into plain strings and shows them in one reusable,
 * modeless window. CollectObjectInfo resolves the record's attribute indexes against the model,
 * and Show hands the result to SetContent, which fills the text, the table and the state of the
 * URL button. The window keeps its own copy of the content, because later clicks look addresses up
 * there by table row. Both the button and the link cells end in OpenLink, which decides by scheme
 * whether the desktop gets the address.
 */
#include "GUI/Tools/ObjectInfoWindow.h"

#include "GUI/Kit/Controls.h"
#include "GUI/Kit/QtText.h"
#include "General/Translator.h"
#include "Sc/Model/Objects/SCAttribute.h"
#include "Sc/Model/Objects/SCInfo.h"
#include "Sc/Model/SCFile.h"

#include <QDesktopServices>
#include <QDialogButtonBox>
#include <QHeaderView>
#include <QPlainTextEdit>
#include <QPointer>
#include <QPushButton>
#include <QTableWidget>
#include <QUrl>
#include <QVBoxLayout>

namespace ZanLib {
namespace {

// Turns null by itself when the window is deleted, which WA_DeleteOnClose causes on closing, so
// the next Show builds a new window instead of using a dangling pointer.
QPointer<ObjectInfoWindow> g_window;

} // namespace

ObjectInfoContent CollectObjectInfo(const SCFile& model, const SCObject& object, const SCInfo& info) {
    ObjectInfoContent content{.title = std::string(object.GetDescription(&model).View()),
                              .text = std::string(info.text.View()),
                              .url = std::string(info.url.View())};
    for (const uint32_t index : info.attributes) {
        const SCAttribute* attribute = model.Find<SCAttribute>(index);
        // An index that finds no attribute gives no row, so table rows count the collected
        // attributes and not the positions in info.attributes.
        if (!attribute)
            continue;
        const SCAttributeType* type = model.Find<SCAttributeType>(attribute->typeIndex);
        // An attribute whose type is not found still gets a row, with an empty name and never as a
        // link.
        content.attributes.push_back({.name = type ? std::string(type->name.View()) : std::string(),
                                      .value = std::string(attribute->value.View()),
                                      .isLink = type && type->kind == SCAttributeType::kLinkKind});
    }
    return content;
}

ObjectInfoWindow::ObjectInfoWindow(QWidget* parent) : QDialog(parent) {
    m_text = new QPlainTextEdit;
    m_text->setObjectName("20");
    m_text->setReadOnly(true);
    m_table = new QTableWidget(0, 2);
    m_table->setObjectName("21");
    m_table->setHorizontalHeaderLabels({ToQt(Tr("Attribute")), ToQt(Tr("Value"))});
    m_table->horizontalHeader()->setStretchLastSection(true);
    m_table->verticalHeader()->hide();
    m_table->setEditTriggers(QAbstractItemView::NoEditTriggers);
    connect(m_table, &QTableWidget::cellClicked, this, &ObjectInfoWindow::OnCellClicked);
    m_gotoUrl = MakeButton(ToQt(Tr("Goto URL")), 22, this);
    connect(m_gotoUrl, &QPushButton::clicked, this, [this] { OpenLink(m_content.url); });
    auto* close = new QDialogButtonBox(QDialogButtonBox::Close);
    connect(close, &QDialogButtonBox::rejected, this, &QDialog::reject);
    auto* buttons = new QHBoxLayout;
    buttons->addWidget(m_gotoUrl);
    buttons->addStretch();
    buttons->addWidget(close);
    auto* layout = new QVBoxLayout(this);
    layout->addWidget(m_text, 1);
    layout->addWidget(m_table, 2);
    layout->addLayout(buttons);
    resize(460, 420);
}

ObjectInfoWindow& ObjectInfoWindow::Show(const ObjectInfoContent& content, QWidget* parent) {
    if (!g_window) {
        g_window = new ObjectInfoWindow(parent);
        g_window->setAttribute(Qt::WA_DeleteOnClose);
    }
    g_window->SetContent(content);
    g_window->show();
    g_window->raise();
    return *g_window;
}

ObjectInfoWindow* ObjectInfoWindow::GetInstance() {
    return g_window;
}

void ObjectInfoWindow::SetContent(const ObjectInfoContent& content) {
    // The table rows and m_content.attributes must stay parallel, since OnCellClicked uses the row
    // as an index. Sorting or filtering the table would make a click open another row's address.
    m_content = content;
    setWindowTitle(ToQt(content.title.empty() ? std::string(Tr("Information")) : content.title));
    // Model text is shown as plain text.
    m_text->setPlainText(ToQt(content.text));
    // Shrinking the table deletes the items of the surplus rows. In the rows that stay, setItem
    // takes ownership of the new item and deletes the old one.
    m_table->setRowCount(static_cast<int>(content.attributes.size()));
    for (int row = 0; row < m_table->rowCount(); ++row) {
        const ObjectInfoContent::Attribute& attribute = content.attributes[static_cast<std::size_t>(row)];
        m_table->setItem(row, 0, new QTableWidgetItem(ToQt(attribute.name)));
        auto* value = new QTableWidgetItem(ToQt(attribute.value));
        if (attribute.isLink) {
            QFont font = value->font();
            font.setUnderline(true);
            value->setFont(font);
            value->setForeground(m_table->palette().link());
            value->setToolTip(ToQt(Tr("Click to open")));
        }
        m_table->setItem(row, 1, value);
    }
    m_gotoUrl->setEnabled(!content.url.empty());
}

bool ObjectInfoWindow::OpenLink(const std::string& address) {
    // fromUserInput completes what people type: a bare host name gets the http scheme and so
    // passes the test below. An empty address gives an invalid URL, and the result is false.
    const QUrl url = QUrl::fromUserInput(ToQt(address));
    const QString scheme = url.scheme().toLower();
    // The address comes from the model: hand nothing to the desktop but what a browser or mailer is for.
    if (!url.isValid() || (scheme != "http" && scheme != "https" && scheme != "mailto" && scheme != "file"))
        return false;
    return QDesktopServices::openUrl(url);
}

void ObjectInfoWindow::OnCellClicked(int row, int column) {
    // Only the value column reacts. The row is checked against the stored content before it is
    // used as an index.
    if (column != 1 || row < 0 || static_cast<std::size_t>(row) >= m_content.attributes.size())
        return;
    const ObjectInfoContent::Attribute& attribute = m_content.attributes[static_cast<std::size_t>(row)];
    if (attribute.isLink)
        OpenLink(attribute.value);
}

} // namespace ZanLib
