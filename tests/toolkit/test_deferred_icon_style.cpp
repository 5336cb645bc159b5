// The style that reads the overflow arrows of menu bars only when drawn:
// a menu bar made under it loads no image plugin, and the arrow, once
// drawn, is the application style's own.
#include "toolkit/qt/deferred_icon_style.h"

#include <QApplication>
#include <QFile>
#include <QImage>
#include <QMenuBar>
#include <QStyleFactory>
#include <gtest/gtest.h>
#include <memory>

namespace {

bool ImagePluginLoaded() {
    QFile maps(QStringLiteral("/proc/self/maps"));
    return maps.open(QIODevice::ReadOnly) && maps.readAll().contains("/imageformats/");
}

// First in the program: nothing before it has read an image.
TEST(DeferredIconStyle, AMenuBarLoadsNoImagePlugin) {
    QApplication::setStyle(new DeferredIconStyle);
    ASSERT_FALSE(ImagePluginLoaded());
    QMenuBar menuBar;
    menuBar.addMenu(QStringLiteral("&Game"));
    menuBar.show();
    QCoreApplication::processEvents();
    EXPECT_FALSE(ImagePluginLoaded());
}

TEST(DeferredIconStyle, ArrowsAreTheBaseStylesOnceDrawn) {
    auto style = std::make_unique<DeferredIconStyle>();
    const std::unique_ptr<QStyle> base(QStyleFactory::create(style->baseStyle()->name()));
    for (const QStyle::StandardPixmap arrow :
         {QStyle::SP_ToolBarHorizontalExtensionButton, QStyle::SP_ToolBarVerticalExtensionButton}) {
        const QIcon deferred = style->standardIcon(arrow);
        const QIcon own = base->standardIcon(arrow);
        ASSERT_FALSE(own.isNull());
        EXPECT_FALSE(deferred.isNull());
        EXPECT_EQ(deferred.availableSizes(), own.availableSizes());
        EXPECT_EQ(deferred.pixmap(16).toImage(), own.pixmap(16).toImage()) << arrow;
    }
    // Other pictures come straight from the base style.
    EXPECT_EQ(style->standardIcon(QStyle::SP_MessageBoxWarning).pixmap(32).toImage(),
              base->standardIcon(QStyle::SP_MessageBoxWarning).pixmap(32).toImage());
}

} // namespace
