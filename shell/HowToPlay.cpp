/*
 * Cuts the help page at its h1 and h2 headings into sections, lists their titles beside a text
 * browser, and shows the chosen section there. Each list item carries its section's text as plain
 * words for a screen reader. Row 0 is chosen after the connection is made, so the browser is
 * filled before the dialog opens.
 */
#include "shell/HowToPlay.h"

#include <QDialogButtonBox>
#include <QFile>
#include <QHBoxLayout>
#include <QListWidget>
#include <QRegularExpression>
#include <QScrollBar>
#include <QTextBrowser>
#include <QTextDocument>
#include <QVBoxLayout>

namespace {

// Drops the tags and decodes the entities by loading the markup into a throwaway document.
QString PlainText(const QString& html)
{
    QTextDocument document;
    document.setHtml(html);
    // A screen reader reads the text as sentences: list items and lines as spaces.
    return document.toPlainText().simplified();
}

} // namespace

QList<CHowToPlayWnd::Section> CHowToPlayWnd::SplitPage(const QString& page)
{
    // The backreference makes a heading close at its own level; the lazy match with
    // dot-matches-all lets a heading span lines without running into the next one.
    static const QRegularExpression heading(QStringLiteral("<h([12])>(.*?)</h\\1>"), QRegularExpression::DotMatchesEverythingOption);
    const qsizetype bodyStart = page.indexOf(QStringLiteral("<body>"));
    const qsizetype bodyEnd = page.lastIndexOf(QStringLiteral("</body>"));
    // Six is the length of "<body>". Without the tags the whole page is searched, and a length of
    // -1 takes the rest.
    const QString body = page.mid(bodyStart < 0 ? 0 : bodyStart + 6, bodyEnd < 0 ? -1 : bodyEnd - (bodyStart < 0 ? 0 : bodyStart + 6));
    QList<Section> found;
    QRegularExpressionMatchIterator it = heading.globalMatch(body);
    qsizetype textStart = -1;
    while (it.hasNext()) {
        const QRegularExpressionMatch match = it.next();
        // Each heading ends the previous section's text. Text before the first heading belongs to
        // no section and is dropped.
        if (!found.isEmpty())
            found.back().html = body.mid(textStart, match.capturedStart() - textStart).trimmed();
        found.append({PlainText(match.captured(2)), {}});
        textStart = match.capturedEnd();
    }
    // The last section runs to the body's end. A page with no headings gives an empty list.
    if (!found.isEmpty())
        found.back().html = body.mid(textStart).trimmed();
    return found;
}

CHowToPlayWnd::CHowToPlayWnd(QWidget* parent)
    : QDialog(parent)
{
    setWindowTitle(QStringLiteral("How to Play Vennick"));
    setModal(false);

    QFile file(QStringLiteral(":/help/how-to-play.html"));
    // An unreadable resource leaves parts empty, so the list is empty and the browser stays blank.
    if (file.open(QIODevice::ReadOnly))
        parts = SplitPage(QString::fromUtf8(file.readAll()));

    sections = new QListWidget(this);
    sections->setAccessibleName(QStringLiteral("Sections"));
    // Each section is named, and read whole as its description.
    for (const Section& part : std::as_const(parts)) {
        auto* item = new QListWidgetItem(part.title, sections);
        item->setData(Qt::AccessibleDescriptionRole, PlainText(part.html));
    }
    browser = new QTextBrowser(this);
    browser->setOpenExternalLinks(false);
    connect(sections, &QListWidget::currentRowChanged, this, &CHowToPlayWnd::ShowSection);

    auto* buttons = new QDialogButtonBox(QDialogButtonBox::Close, this);
    connect(buttons, &QDialogButtonBox::rejected, this, &QDialog::reject);

    // The list as wide as its longest title; the text takes the rest.
    sections->setMinimumWidth(sections->sizeHintForColumn(0) + 2 * sections->frameWidth()
                              + sections->verticalScrollBar()->sizeHint().width());
    sections->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    auto* panes = new QHBoxLayout;
    panes->addWidget(sections);
    panes->addWidget(browser, 1);
    auto* layout = new QVBoxLayout(this);
    layout->addLayout(panes);
    layout->addWidget(buttons);
    // About thirty lines of text, and as wide as a comfortable column with the list.
    const int line = fontMetrics().lineSpacing();
    resize(48 * line, 30 * line);
    sections->setCurrentRow(0);
    sections->setFocus();
}

void CHowToPlayWnd::ShowSection(int row)
{
    // Row is -1 when the list has no current item.
    if (row < 0 || row >= parts.size())
        return;
    // SplitPage took the heading out of the html, so the title is put back, escaped because it is
    // plain text.
    browser->setHtml(QStringLiteral("<h2>") + parts[row].title.toHtmlEscaped() + QStringLiteral("</h2>") + parts[row].html);
}
