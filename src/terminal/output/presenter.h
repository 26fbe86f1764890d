// The project's own terminal presenter. It remembers what the terminal shows
// (cells, cursor, attributes, cursor look) and sends only the difference from
// the model, planned by byte cost (whether a clear pays, in which colour),
// through the terminal writer, in one write per present. Only the model rows
// that changed since the last present are looked at again.
#pragma once

#include <optional>
#include <string>
#include <vector>

#include "platform/screen/text_screen.h"
#include "terminal/output/colour_map.h"
#include "terminal/output/frame_layout.h"
#include "terminal/output/output_sink.h"
#include "terminal/output/terminal_writer.h"
#include "terminal/terminfo/terminal_capabilities.h"

namespace vexaline {

class Presenter {
  public:
    Presenter(TerminalCapabilities capabilities, ColourMode mode, OutputSink& sink);
    // What it remembers is the one terminal's that its sink writes to.
    Presenter(const Presenter&) = delete;
    Presenter& operator=(const Presenter&) = delete;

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
    void RepaintModel(std::string& out, const TextScreen& screen);
    void UpdateModel(std::string& out, const TextScreen& screen);
    void WantRow(const TextScreen& screen, int row, ShownCell* wanted) const;
    int ModelRowOf(int row) const;
    // The last terminal row that shows a model row (the first is layout_.rowOffset).
    int LastShownRow() const;
    ShownCell* WantedAt(int row);
    const ShownCell* WantedAt(int row) const;
    const ShownCell* ShownAt(int row) const;
    int DifferingCells(int row) const;
    void WantedRow(const TextScreen& screen, int modelRow, ShownCell* wanted) const;
    void CountBlanks();
    int RowCost(int row, const ShownCell* before, const TerminalState& from,
                std::string& trial) const;
    TerminalAttributes RepaintColours(const TextScreen& screen) const;
    ClearChoice CheapestClear();
    bool ClearsWholeScreen(int row) const;
    int ClearCost(int row, const TerminalAttributes& attributes) const;
    void ClearFrom(std::string& out, int row, const TerminalAttributes& attributes);
    void Repaint(std::string& out, const TerminalAttributes& clearAttributes);
    void SendRow(std::string& out, int row, const ShownCell* wanted);
    void PlaceCursor(std::string& out, const TextScreen& screen);

    TerminalWriter writer_;
    ColourMode mode_;
    OutputSink& sink_;
    int rows_ = kScreenRows;
    int columns_ = kScreenColumns;
    FrameLayout layout_;
    bool repaintPending_ = true;
    // What the terminal shows, and has in force.
    std::vector<ShownCell> shown_;
    TerminalState state_;
    std::optional<CursorLook> look_;
    std::optional<int> cursorStyle_;
    bool changedCursorStyle_ = false;
    // The model as last presented: which screen, at which revision, its
    // border and ground. (A presenter shows one screen; another is repainted.)
    const TextScreen* presentedScreen_ = nullptr;
    unsigned long presentedRevision_ = 0;
    int presentedBorder_ = 0;
    int presentedClearedBackground_ = 0;
    // Planning a present: the wanted look of every terminal row (and which
    // rows it is known for), which rows changed, the blanks a clear could leave.
    std::vector<ShownCell> wanted_;
    std::vector<bool> wantedKnown_;
    std::vector<bool> changedRows_;
    std::vector<BlankKind> blankKinds_;
};

}  // namespace vexaline
