/*
 * Adds a document information dictionary to a finished PDF by incremental update. The original
 * bytes are kept, and a new object, a one-entry cross-reference section and a new trailer that
 * points back through /Prev are appended. WithDocumentInfo reads /Size, /Root and the last
 * startxref from the existing document, and carries Producer and CreationDate over from any
 * earlier Info dictionary. The helpers encode text fields and extract single regex captures.
 */
#include "report/PdfInfo.h"

#include "common/Error.h"

#include <QRegularExpression>

namespace fsi {
namespace {

// A text string as PDF keeps any text: UTF-16BE with its byte-order mark,
// written in hex, so that no character needs escaping.
QByteArray TextString(const QString& text)
{
    QByteArray utf16("\xFE\xFF", 2);
    for (const QChar c : text) {
        // Each UTF-16 code unit is written high byte first, so "A" becomes <feff0041>.
        utf16.append(static_cast<char>(c.unicode() >> 8));
        utf16.append(static_cast<char>(c.unicode() & 0xFF));
    }
    return '<' + utf16.toHex() + '>';
}

QByteArray Match(const QByteArray& text, const char* pattern)
{
    const QRegularExpressionMatch m = QRegularExpression(QString::fromLatin1(pattern)).match(QString::fromLatin1(text));
    // No match gives an empty array, which the callers treat as the value being absent.
    return m.hasMatch() ? m.captured(1).toLatin1() : QByteArray();
}

}  // namespace

QByteArray WithDocumentInfo(const QByteArray& pdf, const PdfInfo& info)
{
    // The last trailer and the last startxref are used, so a PDF that has already been updated is
    // read from its newest section.
    const qsizetype trailerAt = pdf.lastIndexOf("trailer");
    const qsizetype startxrefAt = pdf.lastIndexOf("startxref");
    if (trailerAt < 0 || startxrefAt < trailerAt) throw Error("The report's PDF document has no trailer");
    const QByteArray trailer = pdf.mid(trailerAt, startxrefAt - trailerAt);
    const QByteArray size = Match(trailer, R"(/Size\s+(\d+))");
    const QByteArray root = Match(trailer, R"(/Root\s+(\d+\s+\d+\s+R))");
    const QByteArray previous = Match(pdf.mid(startxrefAt), R"(startxref\s+(\d+))");
    if (size.isEmpty() || root.isEmpty() || previous.isEmpty()) throw Error("The report's PDF document has no trailer");
    // The capture is "n g" without the R, so that it can be searched for as "n g obj".
    const QByteArray oldInfo = Match(trailer, R"(/Info\s+(\d+\s+\d+)\s+R)");
    QByteArray kept;
    if (!oldInfo.isEmpty()) {
        // The object header must follow a newline; if it is not found, or no endobj follows it,
        // nothing is carried over.
        const qsizetype at = pdf.indexOf("\n" + oldInfo + " obj");
        const qsizetype end = at < 0 ? -1 : pdf.indexOf("endobj", at);
        if (end > at) {
            const QByteArray dictionary = pdf.mid(at, end - at);
            for (const char* key : {"Producer", "CreationDate"}) {
                const QByteArray value =
                    Match(dictionary, (QByteArray(R"((/)") + key + R"(\s*\([^)]*\)))").constData());
                if (!value.isEmpty()) kept += value + '\n';
            }
        }
    }

    // The old /Size is the first unused object number, so it becomes the new Info object's number
    // and the new /Size is one more.
    const int number = size.toInt();
    QByteArray out = pdf;
    // The newline comes first so that the new object starts on a line of its own at the recorded
    // offset.
    if (!out.endsWith('\n')) out += '\n';
    const qsizetype objectAt = out.size();
    out += QByteArray::number(number) + " 0 obj\n<<\n/Title " + TextString(info.title) + "\n/Subject " +
           TextString(info.subject) + "\n/Author " + TextString(info.author) + "\n/Creator " +
           TextString(info.creator) + '\n' + kept + ">>\nendobj\n";
    const qsizetype xrefAt = out.size();
    // Each entry of the cross-reference table is 20 bytes: offset, generation,
    // kind, and a two-byte end of line.
    out += "xref\n0 1\n0000000000 65535 f \n" + QByteArray::number(number) + " 1\n" +
           QByteArray::number(objectAt).rightJustified(10, '0') + " 00000 n \n";
    // /Prev points to the previous cross-reference section, so readers still find every object
    // written before this update.
    out += "trailer\n<<\n/Size " + QByteArray::number(number + 1) + "\n/Root " + root + "\n/Info " +
           QByteArray::number(number) + " 0 R\n/Prev " + previous + "\n>>\nstartxref\n" + QByteArray::number(xrefAt) +
           "\n%%EOF\n";
    return out;
}

}  // namespace fsi
