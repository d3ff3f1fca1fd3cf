#pragma once

#include "GeomEnts/BoundingBox.h"
#include "GeomEnts/Point3d.h"
#include "ZanSC/View/Render/Model/RestState.h"

#include <cstdint>
#include <vector>

namespace ZanLib {

class SCTexBoard;

class View;

/// The model's boards, cut into bundles of neighbouring indices and each bundle into its groups, each compiled into a
/// list of its own. One bundle is recorded afresh every few frames, so that boards turn to the moving camera without
/// every board being drawn by hand in every frame. Made for one model's boards and groups. Main thread only; the
/// context must be current.
class BoardBundles {
public:
    /// `bundles` is at least 1.
    BoardBundles(View& view, std::uint32_t bundles);
    BoardBundles(const BoardBundles&) = delete;
    BoardBundles& operator=(const BoardBundles&) = delete;
    ~BoardBundles();

    /// Whether it was made for the model's boards and groups as they are now, and for this many bundles.
    [[nodiscard]] bool Fits(std::uint32_t bundles) const;

    /// Has every bundle recorded again when it is next drawn, as after a pass that recorded them in another form.
    void Invalidate() {
        for (Bundle& bundle : m_bundles)
            bundle.valid = false;
    }

    /// The work of `View::DrawBillboardBundles`.
    void Draw(std::uint32_t frameCounter, bool force, int group, bool compileOnly);

    RestRecording atRest;
    /// Drawn for a negative period: only its nearly opaque texels show.
    bool secondStyle = false;

    static constexpr std::uint32_t kFramesPerBundle = 2;

private:
    struct Bundle {
        BoundingBox box;
        bool valid = false;
        std::vector<std::vector<std::uint32_t>> boards; ///< Per group: the indices of its boards in the bundle.
        std::vector<std::uint32_t> lists;               ///< Per group.
        std::vector<std::uint32_t> drawn;               ///< Per group: boards in the last recording.
    };

    [[nodiscard]] bool IsBundleSeen(const Bundle& bundle) const;
    [[nodiscard]] bool CallBundle(std::uint32_t index, std::uint32_t phase);
    void RecordBundle(Bundle& bundle, int groupFilter, bool drawAfter);
    std::uint32_t DrawBoards(const std::vector<std::uint32_t>& boards);
    void DrawBackLayers(const std::vector<std::uint32_t>& boards);
    [[nodiscard]] bool IsBoardCulled(std::uint32_t index) const;

    View& m_view;
    std::uint32_t m_boardCount = 0;
    std::uint32_t m_groupCount = 0;
    std::vector<Bundle> m_bundles;
};

/// Draws one board over what is drawn at the same depth, in its front material and highlighted if it is marked, as
/// the selection does. Leaves the GL state as it found it.
void DrawBoardOnTop(View& view, SCTexBoard& board);

} // namespace ZanLib
