#include "forms/internal/FormScroller.h"

#include <QCoreApplication>
#include <QRect>
#include <QScrollBar>
#include <QWheelEvent>
#include <QWidget>

#include <algorithm>

namespace platform {

namespace {
// Shows the client widget and clips it; the wheel turned anywhere over the client area (which
// does not take it) scrolls, as over a bar: vertically where that bar is, else across.
class TViewport : public QWidget {
public:
    TViewport(QWidget* parent, QScrollBar* horizontal, QScrollBar* vertical)
        : QWidget(parent), FHorizontal(horizontal), FVertical(vertical)
    {
    }

protected:
    void wheelEvent(QWheelEvent* event) override
    {
        QScrollBar* bar = FVertical->isVisible() && event->angleDelta().y() != 0 ? FVertical : FHorizontal;
        if (bar->isVisible())
            QCoreApplication::sendEvent(bar, event);
        else
            event->ignore();
    }

private:
    QScrollBar* FHorizontal;
    QScrollBar* FVertical;
};
}  // namespace

TFormScroller::TFormScroller(QWidget* frame, QWidget* client)
    : FClient(client),
      FHorizontal(new QScrollBar(Qt::Horizontal, frame)),
      FVertical(new QScrollBar(Qt::Vertical, frame))
{
    FViewport = new TViewport(frame, FHorizontal, FVertical);
    FHorizontal->hide();
    FVertical->hide();
    FClient->setParent(FViewport);
    FClient->show();
    FViewport->show();
    // The bars live as long as the client widget: all of them are the frame's children.
    auto follow = [client = FClient, h = FHorizontal, v = FVertical](int) { client->move(-h->value(), -v->value()); };
    QObject::connect(FHorizontal, &QScrollBar::valueChanged, FClient, follow);
    QObject::connect(FVertical, &QScrollBar::valueChanged, FClient, follow);
}

int TFormScroller::BarWidth() const { return FVertical->sizeHint().width(); }
int TFormScroller::BarHeight() const { return FHorizontal->sizeHint().height(); }

void TFormScroller::Layout(const QRect& area, QSize extent)
{
    const int barWidth = BarWidth(), barHeight = BarHeight();
    bool across = extent.width() > area.width();
    bool down = extent.height() > area.height();
    // A bar takes room from the other way, which may then need its bar too.
    across = across || (down && extent.width() > area.width() - barWidth);
    down = down || (across && extent.height() > area.height() - barHeight);
    FHorizontalShown = across;
    FVerticalShown = down;
    const int w = std::max(area.width() - (down ? barWidth : 0), 0);
    const int h = std::max(area.height() - (across ? barHeight : 0), 0);
    FViewport->setGeometry(area.x(), area.y(), w, h);
    FHorizontal->setGeometry(area.x(), area.y() + h, w, barHeight);
    FVertical->setGeometry(area.x() + w, area.y(), barWidth, h);
    FHorizontal->setVisible(across);
    FVertical->setVisible(down);
    const int contentW = std::max(extent.width(), w), contentH = std::max(extent.height(), h);
    // The ranges first: they keep the positions in range, which moves the client widget.
    FHorizontal->setRange(0, contentW - w);
    FHorizontal->setPageStep(std::max(w, 1));
    FVertical->setRange(0, contentH - h);
    FVertical->setPageStep(std::max(h, 1));
    FClient->setGeometry(-FHorizontal->value(), -FVertical->value(), contentW, contentH);
}

TPoint TFormScroller::Position() const { return {FHorizontal->value(), FVertical->value()}; }

void TFormScroller::SetPosition(TPoint position)
{
    FHorizontal->setValue(position.X);
    FVertical->setValue(position.Y);
}

}  // namespace platform
