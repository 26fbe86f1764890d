// The project's own terminal writer. It remembers what the terminal shows
// (cells, cursor, attributes, cursor look) and sends only the difference from
// the model, with the cheapest cursor moves and attribute changes, in one
// write per present. Only the model rows that changed since the last present
// are looked at again.
#pragma once

#include <optional>
#include <string>
#include <vector>

#include "platform/screen/text_screen.h"
#include "terminal/output/colour_map.h"
#include "terminal/output/expansion_cache.h"
#include "terminal/output/frame_layout.h"
#include "terminal/output/output_sink.h"
#include "terminal/terminfo/terminal_capabilities.h"

namespace vexaline {

class Presenter {
  public:
    Presenter(TerminalCapabilities capabilities, ColourMode mode, OutputSink& sink);

    // The terminal's size; the next present repaints everything.
    void Resize(int rows, int columns);
    // The terminal may show anything now (after a resume); repaint everything next.
    void Invalidate();

    void Present(const TextScreen& screen);
    // The last present of a run. A screen left blank in one colour (a program
    // ends on a clear) is shown over the whole terminal, border included, with
    // the cursor at its top left, so that a terminal without an alternate
    // screen to leave is left blank; any other screen is presented as usual.
    void PresentLastScreen(const TextScreen& screen);

    bool Fits() const { return layout_.fits; }
    ColourMode Mode() const { return mode_; }
    // Whether a present has changed the cursor style through Ss.
    bool ChangedCursorStyle() const { return changedCursorStyle_; }

  private:
    struct ShownCell {
        char32_t character = U' ';
        TerminalAttributes attributes;
        bool operator==(const ShownCell&) const = default;
    };
    enum class CursorLook { Hidden, Normal, VeryVisible };
    struct BlankKind {
        TerminalAttributes attributes;
        int cells = 0;
    };
    // A clear from the start of a terminal row to the end of the screen.
    struct ClearChoice {
        int row = -1;  // -1: no clear
        TerminalAttributes attributes;
    };

    std::vector<ShownCell> NoticeFrame() const;
    void PresentNotice(std::string& out);
    void PresentModel(std::string& out, const TextScreen& screen);
    bool ModelRowChanged(const TextScreen& screen, int modelRow) const;
    int ModelRowOf(int row) const;
    ShownCell* WantedAt(int row);
    int DifferingCells(int row);
    void WantedRow(const TextScreen& screen, int modelRow, ShownCell* wanted) const;
    void CountBlanks();
    int RowCost(int row, const TerminalAttributes* blankFrom);
    TerminalAttributes RepaintColours();
    ClearChoice CheapestClear();
    bool ClearsWholeScreen(int row);
    int ClearCost(int row, const TerminalAttributes& attributes);
    void ClearFrom(std::string& out, int row, const TerminalAttributes& attributes);
    void Repaint(std::string& out, const TerminalAttributes& clearAttributes);
    void SendRow(std::string& out, int row, const ShownCell* wanted);
    bool ErasesTo(const TerminalAttributes& attributes) const;
    int EraseBlanks(std::string& out, int row, int column, const ShownCell* wanted,
                    int lastRunFrom);
    void SendCell(std::string& out, int row, int column, const ShownCell& cell);
    void MoveCursor(std::string& out, int row, int column);
    void SetAttributes(std::string& out, const TerminalAttributes& wanted);
    void PlaceCursor(std::string& out, const TextScreen& screen);
    std::string ColourString(const std::string& capability, int ansiColour);

    TerminalCapabilities caps_;
    // The fewest bytes of a cursor address, a column address, a move right or
    // left by a count and an erase by a count (0: not known before expanding).
    struct LeastLengths {
        std::size_t address;
        std::size_t column;
        std::size_t rightBy;
        std::size_t leftBy;
        std::size_t erase;
    } least_;
    ExpansionCache expansions_;
    ColourMode mode_;
    OutputSink& sink_;
    int rows_ = kScreenRows;
    int columns_ = kScreenColumns;
    FrameLayout layout_;
    bool repaintPending_ = true;
    std::vector<ShownCell> shown_;
    // The model as last presented, row by row from row 1, its border and ground.
    std::vector<Cell> presentedCells_;
    int presentedBorder_ = 0;
    int presentedClearedBackground_ = 0;
    // Planning a present: the wanted look of every terminal row (and which
    // rows it is known for), which rows changed, the blanks a clear could leave.
    std::vector<ShownCell> wanted_;
    std::vector<bool> wantedKnown_;
    std::vector<bool> changedRows_;
    std::vector<BlankKind> blankKinds_;
    std::vector<ShownCell> savedRow_;
    std::string scratch_;
    bool cursorKnown_ = false;
    int cursorRow_ = 0;  // terminal row and column, from 0
    int cursorColumn_ = 0;
    bool attributesKnown_ = false;
    TerminalAttributes attributes_;
    std::optional<CursorLook> look_;
    std::optional<int> cursorStyle_;
    bool changedCursorStyle_ = false;
    unsigned long presentedRevision_ = 0;
};

}  // namespace vexaline
