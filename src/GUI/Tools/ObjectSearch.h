#pragma once

#include "DataStruct/StringBase.h"
#include "GeomEnts/Point3d.h"
#include "Sc/Model/Seams/ModelObserver.h"

#include <QDialog>

#include <string_view>
#include <vector>

class QCheckBox;
class QLineEdit;
class QListWidget;
class QLabel;

namespace ZanLib {

class SCFile;
class SCObject;

/// The objects that a search can find: those with an information record, found by its text, address, layer and
/// attributes and by a description of their own, and the 3D texts, found by their text. Points, materials, textures
/// and metadata are never found. Whatever leaves the model leaves
/// the hits. Main thread only.
class ObjectSearch final : public ModelObserver {
public:
    struct Limits {
        double maxDistance = 3000; ///< Metres from `camera`; 0 or less: no limit.
        std::size_t maxItems = 1500;
    };

    /// Finds `text` in any letter case; hits are in the model's order, the nearest kept when there are too many.
    void Search(const SCFile& model, std::string_view text, const Point3d& camera, const Limits& limits);

    [[nodiscard]] const std::vector<SCObject*>& Hits() const { return m_hits; }
    /// Whether the last search stopped at `maxItems`.
    [[nodiscard]] bool WasCut() const { return m_cut; }
    void Clear() { m_hits.clear(); }

    void OnObjectRemoving(SCObject& object) override;
    void OnModelClearing(SCFile&) override { Clear(); }
    void OnModelReplaced(SCFile&) override { Clear(); }

private:
    std::vector<SCObject*> m_hits;
    bool m_cut = false;
};

/// How a hit is listed: the first line of its information's text, then its own description or else its kind.
[[nodiscard]] String HitText(const SCFile& model, const SCObject& object);

/// Finds a typed text in the model's objects, lists the hits and highlights them in the view; a chosen hit is
/// flown to. With "Pick" on, only the chosen hits are highlighted. Modeless; there is one. Controls: the text 20, Find
/// 21, the hits 22, Pick 23, the count 24.
class SearchObjectInfoDLG : public QDialog {
    Q_OBJECT

public:
    explicit SearchObjectInfoDLG(QWidget* parent = nullptr);
    ~SearchObjectInfoDLG() override;

    static SearchObjectInfoDLG& Show(QWidget* parent);
    /// Closes the dialog, if it is open, and forgets its hits and highlights.
    static void Close();

    void Find();
    void SetPickMode(bool on);
    [[nodiscard]] const ObjectSearch& Search() const { return m_search; }

protected:
    void closeEvent(QCloseEvent* event) override;

private:
    void Refill();
    void UpdateHighlights();
    void Highlight();
    void FlyToChosen();

    ObjectSearch m_search;
    bool m_pickMode = false;
    QLineEdit* m_text;
    QListWidget* m_hits;
    QCheckBox* m_pick;
    QLabel* m_count;
};

} // namespace ZanLib
