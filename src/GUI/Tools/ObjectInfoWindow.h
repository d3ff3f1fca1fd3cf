#pragma once

#include <QDialog>

#include <string>
#include <vector>

class QLabel;
class QPlainTextEdit;
class QPushButton;
class QTableWidget;

namespace ZanLib {

class SCFile;
class SCInfo;
class SCObject;

/// What the information window shows of an object: copies, so that the window holds nothing of the model.
struct ObjectInfoContent {
    struct Attribute {
        std::string name;
        std::string value;
        bool isLink = false;
    };
    std::string title;
    std::string text;
    std::string url;
    std::vector<Attribute> attributes;
};

/// Takes from the object's information record its text, address and attributes.
[[nodiscard]] ObjectInfoContent CollectObjectInfo(const SCFile& model, const SCObject& object, const SCInfo& info);

/// The information record of an object: its text, its attributes in an "Attribute"/"Value" table, in which links
/// open in the browser when clicked, and "Goto URL". Modeless; there is one. Controls: the text 20, the table 21,
/// Goto URL 22.
class ObjectInfoWindow : public QDialog {
    Q_OBJECT

public:
    explicit ObjectInfoWindow(QWidget* parent = nullptr);

    static ObjectInfoWindow& Show(const ObjectInfoContent& content, QWidget* parent);
    [[nodiscard]] static ObjectInfoWindow* GetInstance();

    void SetContent(const ObjectInfoContent& content);

    /// Hands an address to the browser. Only web, mail and file addresses are opened.
    static bool OpenLink(const std::string& address);

private:
    void OnCellClicked(int row, int column);

    ObjectInfoContent m_content;
    QPlainTextEdit* m_text;
    QTableWidget* m_table;
    QPushButton* m_gotoUrl;
};

} // namespace ZanLib
