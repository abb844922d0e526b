#include "platform/linux/dialog.h"

#include "core/convert.h"
#include "platform/linux/qt_core.h"
#include "platform/linux/toolkit.h"
#include "platform/linux/window.h"

#include <QGuiApplication>
#include <QPushButton>
#include <QScreen>
#include <QTimer>

namespace qtui {

QFont DialogFont(bool bold)
{
    QFont font;
    font.setFamilies({QStringLiteral("MS Sans Serif"), QStringLiteral("Arial"), QStringLiteral("Liberation Sans")});
    font.setPixelSize(11);
    font.setBold(bold);
    return font;
}

DialogWidget::DialogWidget(QWidget* owner, bool centred)
    : QDialog(owner, Qt::Dialog | Qt::CustomizeWindowHint | Qt::WindowTitleHint | Qt::WindowCloseButtonHint |
                         Qt::WindowStaysOnTopHint),
      centred_(centred)
{
    setFont(DialogFont());
}

void DialogWidget::appendToTabOrder(QWidget* widget)
{
    if (lastInTabOrder_)
        setTabOrder(lastInTabOrder_, widget);
    lastInTabOrder_ = widget;
}

void DialogWidget::reject()
{
    // Escape and the close box are the cancel button.
    if (cancel)
        cancel->click();
}

void DialogWidget::centreOnScreen()
{
    // The window as the user sees it, frame included, once the window manager has framed it.
    if (const QScreen* screen = QGuiApplication::primaryScreen()) {
        const QRect s = screen->geometry();
        const QSize f = frameGeometry().size();
        move(s.x() + (s.width() - f.width()) / 2, s.y() + (s.height() - f.height()) / 2);
    }
}

void DialogWidget::centreOnceFramed()
{
    // The frame is known once the window manager has framed the window (later than the
    // first show on X11); from then on the window keeps whatever place it is given.
    if (!centred_ || framed_ || !isVisible() || frameGeometry().size() == size())
        return;
    framed_ = true;
    centreOnScreen();
}

void DialogWidget::moveEvent(QMoveEvent* event)
{
    QDialog::moveEvent(event);
    centreOnceFramed();
}

void DialogWidget::showEvent(QShowEvent* event)
{
    MarkTopmostToolWindow(this);
    AllowOnlyMoveAndClose(this);
    QDialog::showEvent(event);
    centreOnceFramed();
}

namespace {

class Dialog final : public Control<ui::Dialog, DialogWidget> {
public:
    using Control::Control;
    ~Dialog() override { delete widget.data(); }

    std::u16string caption() const override { return ToU16String(widget->windowTitle()); }
    void setDefaultButton(ui::CommandButton& button) override
    {
        if (auto* b = qobject_cast<QPushButton*>(WidgetOf(button)))
            b->setDefault(true);
    }
    void setCancelButton(ui::CommandButton& button) override
    {
        widget->cancel = qobject_cast<QPushButton*>(WidgetOf(button));
    }
    void close() override
    {
        widget->done(QDialog::Rejected);
        // Unload may destroy this object: it comes once the closing handler has returned.
        QTimer::singleShot(0, &connections, [this] {
            const auto unload = Unload;
            if (unload)
                unload();
        });
    }
};

} // namespace

std::unique_ptr<ui::Dialog> Toolkit::dialog(ui::Window* owner, std::string_view name, std::u16string_view caption,
                                            ui::Place place, ui::Dialog::StartUpPosition position)
{
    const bool centred = position == ui::Dialog::StartUpPosition::CenterScreen;
    auto* widget = new DialogWidget(owner ? WidgetOf(*owner) : nullptr, centred);
    widget->setObjectName(QString::fromUtf8(name.data(), qsizetype(name.size())));
    widget->setWindowTitle(ToQString(caption));
    widget->setFixedSize(TwipsToPixels(place.width), TwipsToPixels(place.height));
    if (centred)
        widget->centreOnScreen();
    else
        widget->move(TwipsToPixels(place.left), TwipsToPixels(place.top));
    return std::make_unique<Dialog>(widget);
}

} // namespace qtui
