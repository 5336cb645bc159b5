/*
 * Delays the loading of the two tool bar extension icons. The style returns an icon whose engine
 * remembers only what was asked for; the first call that needs the image fetches the real icon
 * from the underlying style, and later calls reuse it. Other icons are passed on at once.
 */
#include "toolkit/qt/deferred_icon_style.h"

#include <QIconEngine>
#include <QPainter>
#include <QPointer>
#include <QWidget>

namespace {

// An icon that asks the style for itself the first time it is looked at.
class DeferredIconEngine final : public QIconEngine {
  public:
    DeferredIconEngine(const DeferredIconStyle* style, QStyle::StandardPixmap standardIcon,
                       const QWidget* widget)
        : m_style(style), m_standardIcon(standardIcon), m_widget(widget) {}

    void paint(QPainter* painter, const QRect& rect, QIcon::Mode mode,
               QIcon::State state) override {
        Icon().paint(painter, rect, Qt::AlignCenter, mode, state);
    }
    QSize actualSize(const QSize& size, QIcon::Mode mode, QIcon::State state) override {
        return Icon().actualSize(size, mode, state);
    }
    QPixmap pixmap(const QSize& size, QIcon::Mode mode, QIcon::State state) override {
        return Icon().pixmap(size, mode, state);
    }
    QPixmap scaledPixmap(const QSize& size, QIcon::Mode mode, QIcon::State state,
                         qreal scale) override {
        return Icon().pixmap(size, scale, mode, state);
    }
    QList<QSize> availableSizes(QIcon::Mode mode, QIcon::State state) override {
        return Icon().availableSizes(mode, state);
    }
    bool isNull() override { return Icon().isNull(); }
    // A copy made before the first look fetches the icon for itself, while a later one carries it
    // along.
    QIconEngine* clone() const override { return new DeferredIconEngine(*this); }

  private:
    const QIcon& Icon() {
        if (!m_read && m_style) {
            // The base class is named explicitly, as a virtual call would come back to the
            // override and return another deferred icon. m_read is kept apart from the icon so
            // that an empty result is not asked for again.
            m_icon = m_style->QProxyStyle::standardIcon(m_standardIcon, nullptr, m_widget);
            m_read = true;
        }
        return m_icon;
    }

    // The icon may outlive the style or the widget, and these pointers then turn null. If the
    // style goes before the first look, the icon stays empty.
    QPointer<const DeferredIconStyle> m_style;
    const QStyle::StandardPixmap m_standardIcon;
    QPointer<const QWidget> m_widget; // for its layout direction
    QIcon m_icon;
    bool m_read = false;
};

} // namespace

QIcon DeferredIconStyle::standardIcon(StandardPixmap standardIcon, const QStyleOption* option,
                                      const QWidget* widget) const {
    if (standardIcon == SP_ToolBarHorizontalExtensionButton ||
        standardIcon == SP_ToolBarVerticalExtensionButton)
        return QIcon(new DeferredIconEngine(this, standardIcon, widget));
    return QProxyStyle::standardIcon(standardIcon, option, widget);
}
