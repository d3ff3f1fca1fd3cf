#pragma once

#include "Sc/Paths/ViewpointList.h"

#include <QDialog>

#include <functional>
#include <optional>
#include <vector>

class QCheckBox;
class QComboBox;
class QLineEdit;
class QPlainTextEdit;
class QPushButton;
class QWidget;

namespace ZanLib {

/// Asks for a viewpoint's name, comment and marker fields, and lets the user attach a marker. On OK the path holds
/// what was entered; a name that the list would refuse, or that replaces another file unasked, keeps it open.
class ViewpointEditDialog : public QDialog {
    Q_OBJECT

public:
    /// `kind` is the translated "viewpoint" or "movement path". `name` is offered; for a new entry, the list's
    /// default name is offered instead. `path` must outlive the dialog.
    ViewpointEditDialog(QWidget* parent, ViewpointList& list, bool isNew, std::string_view kind, String name,
                        Path& path, bool storeGroupState);

    [[nodiscard]] const String& Name() const { return m_name; }
    /// Shows a name and a group-state choice that the user entered before, in place of the entry's own.
    void OfferEntered(const String& name, bool storeGroupState);
    [[nodiscard]] bool StoreGroupState() const { return m_storeGroupState; }

    /// Lets the user pick a point in the view, in model coordinates; nothing when cancelled. Installed by the
    /// application, which runs the view until the pick ends.
    static std::function<std::optional<Point3d>()>& PickPoint();

    /// Where a pick ends: the point, or nothing when the user cancelled.
    using PickDone = std::function<void(std::optional<Point3d>)>;
    /// Starts a pick with `start`, which hands `PickDone` to whatever ends it, and lets the event loop run (frames,
    /// input, timers) until then.
    static std::optional<Point3d> WaitForPick(const std::function<void(PickDone)>& start);

    void accept() override;
    /// The marker list is as before the dialog again, whatever the user did: a saved entry brings its own marker.
    void done(int result) override;

private:
    struct Line {
        String key;
        QWidget* input = nullptr;
        bool isColumn = false;
    };

    void ToggleMarker();
    void ShowMarkerButton();
    /// Shows the marker as it now stands in the view, in place of the entry's own.
    void ShowEditedMarker();

    ViewpointList& m_list;
    Path& m_path;
    bool m_isNew;
    String m_name;
    bool m_storeGroupState;
    Point3d m_markerPosition;
    String m_entryName;                           ///< Whose marker is edited; empty for a new entry.
    std::vector<ViewpointMarker> m_markersBefore; ///< The marker list as the dialog found it.
    QLineEdit* m_nameEdit;
    QPlainTextEdit* m_comment;
    QPushButton* m_markerButton;
    QCheckBox* m_groupState;
    std::vector<Line> m_lines;
};

} // namespace ZanLib
