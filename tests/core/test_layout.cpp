#include "core/layout.h"
#include "support.h"

TEST_SUITE_BEGIN("layout");

TEST_CASE("display modes: the frames, the window's width and the close buttons")
{
    const struct {
        std::u16string ZobrM;
        bool analog;  // Frame1 at the left
        bool digital; // Frame2, at the left when alone
        int width;
        bool command1;
    } rows[] = {
        {u"0", true, false, 2765, false}, {u"1", false, true, 4085, true}, {u"2", true, true, 6345, true},
        {u"", true, true, 6345, true},    {u"3", true, true, 6345, true},  {u" 0", true, true, 6345, true},
        {u"01", true, true, 6345, true},
    };
    for (const auto& row : rows) {
        CAPTURE(row.ZobrM);
        const DisplayLayout layout = LayoutOf(row.ZobrM);
        CHECK(layout.frame1Visible == row.analog);
        CHECK(layout.frame2Visible == row.digital);
        CHECK(layout.windowWidth == row.width);
        // One close button shows: the digital part's, or the analog face's when alone.
        CHECK(layout.command1Visible == row.command1);
        CHECK(layout.command2Visible == !row.command1);
        CHECK(layout.frame1Top == -80);
        CHECK(layout.frame2Top == -80);
        if (row.analog)
            CHECK(layout.frame1Left == 360);
        if (row.digital)
            CHECK(layout.frame2Left == (row.analog ? 2620 : 360));
    }
}

TEST_CASE("dragging: the grab point stays under the pointer, beyond the screen's edges too")
{
    const struct {
        float edge;
        float pointer;
        float grab;
        float moved;
    } rows[] = {
        {3000, 400, 100, 3300},           // 300 twips on
        {1500, 50, 200, 1350},            // back
        {0, 15, 300, -285},               // past the edge: kept on screen only at the release
        {16777216.0f, 1, 1, 16777215.0f}, // single precision, added before subtracted
    };
    for (const auto& row : rows) {
        CAPTURE(row.edge);
        CHECK(DraggedEdge(row.edge, row.pointer, row.grab) == row.moved);
    }
}

TEST_CASE("keeping on screen: the near edges first, then the far ones")
{
    const float sw = 1024 * 15.0f, sh = 768 * 15.0f;
    const struct {
        const char* name;
        WindowPlace before;
        float left;
        float top;
    } rows[] = {
        {"inside", {3000, 1500, 6345, 2370}, 3000, 1500},
        {"past the left edge", {-450, 1500, 6345, 2370}, 0, 1500},
        {"past the top edge", {3000, -15, 6345, 2370}, 3000, 0},
        {"past the right edge", {sw - 3000, 1500, 6345, 2370}, sw - 6345, 1500},
        {"past the bottom edge", {3000, sh - 1000, 6345, 2370}, 3000, sh - 2370},
        {"past two edges", {-900, sh - 1500, 6345, 2370}, 0, sh - 2370},
        {"larger than the screen", {-300, -300, sw + 3000, sh + 900}, -3000, -900},
        {"on the edges exactly", {sw - 6345, sh - 2370, 6345, 2370}, sw - 6345, sh - 2370},
    };
    for (const auto& row : rows) {
        CAPTURE(row.name);
        const WindowPlace kept = KeptOnScreen(row.before, sw, sh);
        CHECK(kept.left == row.left);
        CHECK(kept.top == row.top);
        CHECK(kept.width == row.before.width);
        CHECK(kept.height == row.before.height);
    }

    // The sums are single precision: 16777216 + 1 rounds to 16777216, which fits a screen that
    // wide; in double precision the window would be moved.
    const WindowPlace far = KeptOnScreen({16777216.0f, 0, 1, 15}, 16777216.0f, sh);
    CHECK(far.left == 16777216.0f);
}

TEST_SUITE_END();
