#pragma once

// The document information of a PDF file (what pdfinfo and a viewer's
// "Properties" show). Qt's PDF writer sets only the title and the creator,
// so the report adds the subject and the author by an incremental update:
// a new information dictionary appended after the document, which leaves
// every byte Qt wrote as it is.

#include <QByteArray>
#include <QString>

namespace fsi {

struct PdfInfo {
    QString title;
    QString subject;
    QString author;
    QString creator;
};

// `pdf` with `info` as its document information; the producer and the
// creation date Qt wrote are kept. Throws fsi::Error when `pdf` has no
// trailer to update.
QByteArray WithDocumentInfo(const QByteArray& pdf, const PdfInfo& info);

}  // namespace fsi
