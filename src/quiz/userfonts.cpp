#include "quiz/frmquiz.h"

#include "quiz/choicebox.h"
#include "shell/fontset.h"

#include <QTextEdit>

namespace {

QFont storedFont(int row, const QFont &current)
{
    const FontSet::StoredFont stored = FontSet::ReadStoredFont(row);
    QFont font = current;
    // A name the system lacks is kept: the font matching picks what is shown.
    font.setFamily(stored.name);
    font.setPointSizeF(FontSet::PointsOf(row, stored.sizeText));
    font.setBold(stored.bold);
    font.setItalic(stored.italic);
    // A style name kept from the current font would outrank bold and italic in the font matching.
    font.setStyleName(QString());
    return font;
}

void applyTo(QTextEdit *box, int row)
{
    box->setFont(storedFont(row, box->font()));
    QTextOption option = box->document()->defaultTextOption();
    option.setAlignment(FontSet::AlignmentFlag(FontSet::ReadAlignment(row)));
    box->document()->setDefaultTextOption(option);
}

} // namespace

// The main window shows what "FontSet" holds, at its start and whenever the font dialog closes.
void frmQuiz::ApplyUserFonts()
{
    applyTo(txtQuestion, 0);
    applyTo(txtHelpComment, 1);
    for (QTextEdit *essay : txtEssay)
        applyTo(essay, 3);
    for (ChoiceBox *choice : chk)
        choice->setFont(storedFont(FontSet::ChoicesRow, choice->font()));
}
