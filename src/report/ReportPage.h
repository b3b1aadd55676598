#pragma once

// The pages of the report: text placed down an A4 page in the painter's
// units, a footer on every page, texts cut with "…" or wrapped so that no
// name, however long, runs into another text or off the page.

#include <QFont>
#include <QString>

#include <string>
#include <vector>

class QPainter;
class QPdfWriter;

namespace fsi {

// A user's text on one line: control characters shown, as in messages.
QString Q(const std::string& text);

// The report's face at `points`.
QFont ReportFont(double points, bool bold = false);

class PageWriter {
public:
    // `footer` is written at the foot of every page, followed by the page
    // number; the lines above it are the page's content area.
    PageWriter(QPdfWriter& writer, QPainter& painter, QString footer);

    double Width() const { return width_; }
    double Height() const { return height_; }
    double Y() const { return y_; }
    void MoveDown(double dy) { y_ += dy; }
    int Page() const { return page_; }
    QPainter& Painter() { return painter_; }

    void NewPage();

    double LineHeight(const QFont& font) const;
    double TextWidth(const QString& text, const QFont& font) const;

    // `text` cut with "…" where it would pass `width`.
    QString Fitted(const QString& text, const QFont& font, double width) const;

    // `text` broken into lines at blanks, each at most `width` wide; a word
    // wider than that is cut with "…", and past `mostLines` the last line
    // ends with "…".
    std::vector<QString> Wrapped(const QString& text, const QFont& font, double width, int mostLines) const;

    // One line with the top of its text cell at y.
    void Text(double x, double y, const QString& text, const QFont& font);

    // Wrapped lines from (x, y); returns the height they take.
    double Paragraph(double x, double y, const QString& text, const QFont& font, double width, int mostLines);

private:
    static QFont FooterFont();
    void Footer();

    QPdfWriter& writer_;
    QPainter& painter_;
    QString footer_;
    double width_;
    double fullHeight_;
    double height_;
    double y_ = 0;
    int page_ = 1;
};

}  // namespace fsi
