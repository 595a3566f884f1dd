#include "platform/lazyicon.h"

#include <QApplication>
#include <QIconEngine>
#include <QPainter>
#include <QPixmap>
#include <QStyleOption>

#include <map>
#include <memory>
#include <utility>

namespace quorvane {

namespace {

class LazyEngine final : public QIconEngine {
public:
    explicit LazyEngine(std::function<QIcon()> make) : make_(std::move(make)) {}

    void paint(QPainter* painter, const QRect& rect, QIcon::Mode mode, QIcon::State state) override {
        icon().paint(painter, rect, Qt::AlignCenter, mode, state);
    }
    QPixmap pixmap(const QSize& size, QIcon::Mode mode, QIcon::State state) override {
        return icon().pixmap(size, mode, state);
    }
    QSize actualSize(const QSize& size, QIcon::Mode mode, QIcon::State state) override {
        return icon().actualSize(size, mode, state);
    }
    QList<QSize> availableSizes(QIcon::Mode mode, QIcon::State state) override {
        return icon().availableSizes(mode, state);
    }
    QIconEngine* clone() const override { return new LazyEngine(*this); }
    QString key() const override { return QStringLiteral("QuorvaneLazy"); }
    bool isNull() override { return false; }

private:
    const QIcon& icon() {
        if (!made_) {
            made_ = true;
            icon_ = make_ ? make_() : QIcon();
        }
        return icon_;
    }

    std::function<QIcon()> make_;
    bool made_ = false;
    QIcon icon_;
};

class SizesEngine final : public QIconEngine {
public:
    SizesEngine(std::function<QPixmap(int)> draw, QList<int> sides) : draw_(std::move(draw)), sides_(std::move(sides)) {}

    void paint(QPainter* painter, const QRect& rect, QIcon::Mode mode, QIcon::State state) override {
        whole().paint(painter, rect, Qt::AlignCenter, mode, state);
    }
    QPixmap pixmap(const QSize& size, QIcon::Mode mode, QIcon::State state) override {
        if (mode == QIcon::Normal && state == QIcon::Off && size.width() == size.height() &&
            sides_.contains(size.width()))
            return drawn(size.width());
        return whole().pixmap(size, mode, state);
    }
    QSize actualSize(const QSize& size, QIcon::Mode mode, QIcon::State state) override {
        if (mode == QIcon::Normal && state == QIcon::Off && size.width() == size.height() &&
            sides_.contains(size.width()))
            return size;
        return whole().actualSize(size, mode, state);
    }
    QList<QSize> availableSizes(QIcon::Mode mode, QIcon::State state) override {
        QList<QSize> sizes;
        if (mode == QIcon::Normal && state == QIcon::Off)
            for (int side : sides_) sizes.append(QSize(side, side));
        return sizes;
    }
    QIconEngine* clone() const override { return new SizesEngine(*this); }
    QString key() const override { return QStringLiteral("QuorvaneSizes"); }
    bool isNull() override { return sides_.isEmpty(); }

private:
    QPixmap drawn(int side) {
        auto it = pictures_.find(side);
        if (it == pictures_.end()) it = pictures_.emplace(side, draw_ ? draw_(side) : QPixmap()).first;
        return it->second;
    }
    const QIcon& whole() {
        if (whole_.isNull())
            for (int side : sides_) whole_.addPixmap(drawn(side));
        return whole_;
    }

    std::function<QPixmap(int)> draw_;
    QList<int> sides_;
    std::map<int, QPixmap> pictures_;
    QIcon whole_;
};

class DrawnEngine final : public QIconEngine {
public:
    explicit DrawnEngine(std::function<void(QPainter&, int)> draw) : draw_(std::move(draw)) {}

    void paint(QPainter* painter, const QRect& rect, QIcon::Mode mode, QIcon::State state) override {
        const qreal dpr = painter->device() ? painter->device()->devicePixelRatioF() : 1.0;
        const int side = std::min(rect.width(), rect.height());
        QPixmap pm = pixmap(QSize(side, side) * dpr, mode, state);
        pm.setDevicePixelRatio(dpr);
        painter->drawPixmap(QRect(rect.x() + (rect.width() - side) / 2, rect.y() + (rect.height() - side) / 2,
                                  side, side),
                            pm);
    }
    QPixmap pixmap(const QSize& size, QIcon::Mode mode, QIcon::State) override {
        const int side = std::max(1, std::min(size.width(), size.height()));
        const auto key = std::make_pair(side, static_cast<int>(mode));
        auto it = cache_.find(key);
        if (it != cache_.end()) return it->second;
        QPixmap pm;
        if (mode == QIcon::Normal || mode == QIcon::Active) {
            pm = QPixmap(side, side);
            pm.fill(Qt::transparent);
            QPainter p(&pm);
            p.setRenderHint(QPainter::Antialiasing);
            if (draw_) draw_(p, side);
        } else {
            // Disabled and selected looks are the style's treatment of the plain picture.
            const QPixmap plain = pixmap(QSize(side, side), QIcon::Normal, QIcon::Off);
            QStyleOption option;
            if (qApp) option.palette = QApplication::palette();
            pm = QApplication::style() ? QApplication::style()->generatedIconPixmap(mode, plain, &option) : plain;
        }
        cache_.emplace(key, pm);
        return pm;
    }
    QSize actualSize(const QSize& size, QIcon::Mode, QIcon::State) override {
        const int side = std::min(size.width(), size.height());
        return QSize(side, side);
    }
    QIconEngine* clone() const override { return new DrawnEngine(*this); }
    QString key() const override { return QStringLiteral("QuorvaneDrawn"); }
    bool isNull() override { return false; }

private:
    std::function<void(QPainter&, int)> draw_;
    std::map<std::pair<int, int>, QPixmap> cache_;
};

} // namespace

QIcon lazyIcon(std::function<QIcon()> make) { return QIcon(new LazyEngine(std::move(make))); }

QIcon lazyStandardIcon(QStyle::StandardPixmap which) {
    return lazyIcon([which] { return QApplication::style() ? QApplication::style()->standardIcon(which) : QIcon(); });
}

QIcon lazySizesIcon(std::function<QPixmap(int)> draw, QList<int> sides) {
    return QIcon(new SizesEngine(std::move(draw), std::move(sides)));
}

QIcon drawnIcon(std::function<void(QPainter&, int)> draw) { return QIcon(new DrawnEngine(std::move(draw))); }

} // namespace quorvane
