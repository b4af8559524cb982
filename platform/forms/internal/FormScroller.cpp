#include "forms/internal/FormScroller.h"

#include <QCoreApplication>
#include <QRect>
#include <QScrollBar>
#include <QStyle>
#include <QWheelEvent>
#include <QWidget>

#include <algorithm>

namespace platform {

namespace {
// Shows the client widget and clips it; the wheel turned anywhere over the client area (which
// does not take it) scrolls, as over a bar: vertically where that bar is, else across.
class TViewport : public QWidget {
public:
    explicit TViewport(QWidget* parent) : QWidget(parent) {}
    void SetBars(QScrollBar* horizontal, QScrollBar* vertical)
    {
        FHorizontal = horizontal;
        FVertical = vertical;
    }

protected:
    void wheelEvent(QWheelEvent* event) override
    {
        const bool vertical = FVertical && FVertical->isVisible() && event->angleDelta().y() != 0;
        QScrollBar* bar = vertical ? FVertical : FHorizontal;
        if (bar && bar->isVisible())
            QCoreApplication::sendEvent(bar, event);
        else
            event->ignore();
    }

private:
    QScrollBar* FHorizontal = nullptr;
    QScrollBar* FVertical = nullptr;
};
}  // namespace

TFormScroller::TFormScroller(QWidget* frame, QWidget* client) : FFrame(frame), FClient(client)
{
    FViewport = new TViewport(frame);
    FClient->setParent(FViewport);
    FClient->show();
    FViewport->show();
}

void TFormScroller::MakeBars()
{
    if (FHorizontal)
        return;
    FHorizontal = new QScrollBar(Qt::Horizontal, FFrame);
    FVertical = new QScrollBar(Qt::Vertical, FFrame);
    static_cast<TViewport*>(FViewport)->SetBars(FHorizontal, FVertical);
    // The bars live as long as the client widget: all of them are the frame's children.
    auto follow = [client = FClient, h = FHorizontal, v = FVertical](int) { client->move(-h->value(), -v->value()); };
    QObject::connect(FHorizontal, &QScrollBar::valueChanged, FClient, follow);
    QObject::connect(FVertical, &QScrollBar::valueChanged, FClient, follow);
}

int TFormScroller::BarExtent() const { return FFrame->style()->pixelMetric(QStyle::PM_ScrollBarExtent); }

void TFormScroller::Layout(const QRect& area, QSize extent)
{
    const int bar = BarExtent();
    bool across = extent.width() > area.width();
    bool down = extent.height() > area.height();
    // A bar takes room from the other way, which may then need its bar too.
    across = across || (down && extent.width() > area.width() - bar);
    down = down || (across && extent.height() > area.height() - bar);
    FHorizontalShown = across;
    FVerticalShown = down;
    const int w = std::max(area.width() - (down ? bar : 0), 0);
    const int h = std::max(area.height() - (across ? bar : 0), 0);
    FViewport->setGeometry(area.x(), area.y(), w, h);
    const int contentW = std::max(extent.width(), w), contentH = std::max(extent.height(), h);
    if (!FHorizontal && !across && !down) {
        FClient->setGeometry(0, 0, contentW, contentH);
        return;
    }
    MakeBars();
    FHorizontal->setGeometry(area.x(), area.y() + h, w, bar);
    FVertical->setGeometry(area.x() + w, area.y(), bar, h);
    FHorizontal->setVisible(across);
    FVertical->setVisible(down);
    // The ranges first: they keep the positions in range, which moves the client widget.
    FHorizontal->setRange(0, contentW - w);
    FHorizontal->setPageStep(std::max(w, 1));
    FVertical->setRange(0, contentH - h);
    FVertical->setPageStep(std::max(h, 1));
    FClient->setGeometry(-FHorizontal->value(), -FVertical->value(), contentW, contentH);
}

TPoint TFormScroller::Position() const
{
    return FHorizontal ? TPoint{FHorizontal->value(), FVertical->value()} : TPoint{0, 0};
}

void TFormScroller::SetPosition(TPoint position)
{
    if (!FHorizontal)
        return;
    FHorizontal->setValue(position.X);
    FVertical->setValue(position.Y);
}

}  // namespace platform
