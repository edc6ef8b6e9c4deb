#pragma once

#include <optional>
#include <QList>
#include <QRectF>
#include <QString>
#include <QStringList>

// What a reader of a PDF file sees, read back with poppler's tools
// (pdftotext, pdfinfo, pdffonts): the text of each page, where each word
// stands, the paper and the fonts. Each tool runs when its answer is first
// asked for.
class PdfText
{
public:
    struct Word
    {
        QString text;
        QRectF box; // in points, from the sheet's top-left corner
    };

    explicit PdfText(const QString& file);

    // Empty when the tools read the file; otherwise what went wrong.
    QString error() const { return m_error; }
    int pageCount() const { return int(m_pages.size()); }
    // A page's text in reading order, its lines as they are laid out.
    QString page(int index) const { return m_pages.value(index); }
    QString text() const { return m_pages.join(QLatin1Char('\f')); }
    QList<Word> words(int page) const;
    // The first word of `page` that reads `text`, with an empty box when none does.
    Word word(int page, const QString& text) const;
    // The lines of a page that hold any text, trimmed.
    QStringList lines(int page) const;
    // "Page size:" as pdfinfo tells it, such as "792 x 612 pts (letter)".
    QString pageSize() const;
    // The names of the fonts the file uses, as pdffonts lists them.
    QStringList fonts() const;

private:
    QString run(const QString& tool, const QStringList& arguments) const;
    void readWords(const QString& xhtml) const;

    QString m_file;
    mutable QString m_error;
    QStringList m_pages;
    mutable std::optional<QList<QList<Word>>> m_words;
};
