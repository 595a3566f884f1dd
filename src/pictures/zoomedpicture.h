#pragma once
// The Picture Editor's picture box: shows one picture scaled to the box's size. Only the part
// that is exposed is drawn, straight from the picture, so a zoom costs no scaled copy of the
// whole picture and a large picture at 800 % needs no more memory than the screen shows.
#include <QImage>
#include <QWidget>

namespace quorvane::pictures {

class ZoomedPicture : public QWidget {
    Q_OBJECT
public:
    explicit ZoomedPicture(QWidget* parent = nullptr);

    // The picture (shared, not copied) and the size it is shown at; a null picture shows the
    // back colour.
    void display(const QImage& picture, QSize displaySize);
    void clear();
    const QImage& picture() const { return picture_; }
    QSize displaySize() const { return size(); }

    // The picture as shown: its displayed size, smoothly scaled. Null for no picture or a size
    // above `maxPixels`.
    QImage rendered(qint64 maxPixels) const;

    QSize sizeHint() const override { return size(); }

protected:
    void paintEvent(QPaintEvent* event) override;

private:
    QImage picture_;
};

// The magnifying glass over the picture: 32 x 32, hot spot at the lens's centre (7, 8).
QCursor magnifierCursor();

} // namespace quorvane::pictures
