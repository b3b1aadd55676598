#pragma once

// A page of the page control whose controls keep their absolute places:
// where the window is smaller than what they span, the page scrolls.

#include <QScrollArea>

namespace fsi {

class ScrollingPage : public QScrollArea {
    Q_OBJECT

protected:
    // The scroll area under `name` and the page under `contentName`, made in
    // `parent` so that the page's controls size themselves in its font.
    ScrollingPage(QWidget* parent, const char* name, const char* contentName);

    QWidget* Content() const { return content_; }
    // Takes the page in, with the size its controls span so far.
    void Scroll();
    // The page spans its controls again, after more were added: where the
    // window is smaller, every one of them can still be scrolled to.
    void SpanControls();

private:
    QWidget* content_;
};

}  // namespace fsi
