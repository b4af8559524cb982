#pragma once
// The part of a form's window below its menu bar: a viewport that shows the form's client widget,
// and the scroll bars that move the client widget under it when the client area is larger than
// what the window can show. Qt's scroll area is not used: its bars come and go on its own resize
// events, which a hidden window gets only when shown, and a form must know its client size
// before that.

#include "core/Types.h"

#include <QSize>

class QRect;
class QScrollBar;
class QWidget;

namespace platform {

class TFormScroller {
public:
    // Takes the client widget into a viewport inside the frame.
    TFormScroller(QWidget* frame, QWidget* client);

    // Lays the viewport and the bars out in `area` (frame coordinates) for a client area that
    // reaches `extent`: a bar for each way the extent does not fit what the area shows (the other
    // bar included). The client widget covers the extent and the viewport, and the position stays
    // within the range. An empty extent never scrolls.
    void Layout(const QRect& area, QSize extent);

    bool HorizontalBar() const { return FHorizontalShown; }
    bool VerticalBar() const { return FVerticalShown; }
    // What a bar takes from the area across its length, either way.
    int BarExtent() const;

    // The client point shown at the viewport's top left.
    TPoint Position() const;
    // Kept within the range.
    void SetPosition(TPoint position);

private:
    // The bars are made the first time one is needed: most windows never scroll.
    void MakeBars();

    QWidget* FFrame;
    QWidget* FViewport;
    QWidget* FClient;
    QScrollBar* FHorizontal = nullptr;
    QScrollBar* FVertical = nullptr;
    bool FHorizontalShown = false;
    bool FVerticalShown = false;
};

}  // namespace platform
