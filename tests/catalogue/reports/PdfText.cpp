/*
 * Runs poppler's command-line tools as child processes and turns their output into pages, words,
 * paper size and font names. The layout text is read at construction and kept, and word boxes are
 * read once on first demand, while paper size and fonts start a process at each call. A failed run
 * yields an empty string, so callers get empty results and the reason stays in m_error.
 */
#include "PdfText.h"

#include <QProcess>
#include <QRegularExpression>
#include <QXmlStreamReader>

PdfText::PdfText(const QString& file) : m_file(file)
{
    const QString layout =
        run(QStringLiteral("pdftotext"), {QStringLiteral("-layout"), file, QStringLiteral("-")});
    m_pages = layout.split(QLatin1Char('\f'));
    // pdftotext ends each page with a form feed, so "A\fB\f" splits into "A", "B" and an empty
    // tail. Only one entry is dropped, which keeps a blank last page counted.
    if (!m_pages.isEmpty() && m_pages.last().trimmed().isEmpty())
        m_pages.removeLast();
}

QList<PdfText::Word> PdfText::words(int page) const
{
    if (!m_words)
        readWords(run(QStringLiteral("pdftotext"),
                      {QStringLiteral("-bbox"), m_file, QStringLiteral("-")}));
    return m_words->value(page);
}

QString PdfText::pageSize() const
{
    const QString info = run(QStringLiteral("pdfinfo"), {m_file});
    return QRegularExpression(QStringLiteral("Page size:\\s*(.*)"))
        .match(info)
        .captured(1)
        .trimmed();
}

QStringList PdfText::fonts() const
{
    QStringList names;
    const QStringList lines = run(QStringLiteral("pdffonts"), {m_file}).split(QLatin1Char('\n'));
    // The first two lines are the column headings and the dashes under them.
    for (const QString& line : lines.mid(2)) {
        if (!line.trimmed().isEmpty())
            names << line.section(QLatin1Char(' '), 0, 0);
    }
    return names;
}

QString PdfText::run(const QString& tool, const QStringList& arguments) const
{
    QProcess process;
    process.start(tool, arguments);
    if (!process.waitForFinished(30000) || process.exitStatus() != QProcess::NormalExit ||
        process.exitCode() != 0) {
        // The first failure is kept, since later ones often follow from it.
        if (m_error.isEmpty())
            m_error = QStringLiteral("%1 %2 failed: %3 %4")
                          .arg(tool, arguments.join(QLatin1Char(' ')), process.errorString(),
                               QString::fromUtf8(process.readAllStandardError()));
        return {};
    }
    return QString::fromUtf8(process.readAllStandardOutput());
}

void PdfText::readWords(const QString& xhtml) const
{
    // Set before parsing, so a failed read is cached as empty and not run again.
    m_words.emplace();
    QXmlStreamReader reader(xhtml);
    while (!reader.atEnd()) {
        if (!reader.readNextStartElement())
            continue;
        if (reader.name() == QLatin1String("page")) {
            m_words->append(QList<Word>());
        } else if (reader.name() == QLatin1String("word") && !m_words->isEmpty()) {
            const auto number = [&](const char* name) {
                return reader.attributes().value(QLatin1String(name)).toDouble();
            };
            // Must come before readElementText(), which moves the reader past the attributes.
            const QRectF box(QPointF(number("xMin"), number("yMin")),
                             QPointF(number("xMax"), number("yMax")));
            m_words->last().append({reader.readElementText(), box});
        }
    }
}

PdfText::Word PdfText::word(int page, const QString& text) const
{
    for (const Word& candidate : words(page)) {
        if (candidate.text == text)
            return candidate;
    }
    return {};
}

QStringList PdfText::lines(int page) const
{
    QStringList result;
    for (const QString& line : this->page(page).split(QLatin1Char('\n'))) {
        if (!line.trimmed().isEmpty())
            result << line.trimmed();
    }
    return result;
}
