#include "quiz/frmquiz.h"

#include "app/formstyle.h"
#include "app/quizstate.h"
#include "quiz/answerchecks.h"
#include "quiz/frmquiz_parts.h"

#include <QMouseEvent>
#include <QRubberBand>
#include <QTextEdit>

// Drag-into-order questions. An item is dragged with the mouse on its own box: the press takes
// hold of it, and as the box keeps the mouse until the release, the moves come to it wherever
// the pointer goes.

using namespace QuizWindowParts;

namespace {

const QColor lightGrey(224, 224, 224);
const QColor red(255, 0, 0);

} // namespace

void frmQuiz::connectDragItems()
{
    const auto pointerInClient = [this](QEvent *event) {
        return client->mapFromGlobal(static_cast<QMouseEvent *>(event)->globalPosition().toPoint());
    };
    // The items and their slots go by mouse only and never take the keys: Enter stays on the
    // submit button, as on every other kind of question.
    for (int k = 1; k <= 16; ++k)
        txtDrop[k]->setFocusPolicy(Qt::NoFocus);
    for (int k = 1; k <= 8; ++k) {
        txtDrag[k]->setFocusPolicy(Qt::NoFocus);
        txtDrag[k]->setContextMenuPolicy(Qt::NoContextMenu);
        new EventHook(txtDrag[k]->viewport(), [this, k, pointerInClient](QEvent *event) {
            switch (event->type()) {
            case QEvent::MouseButtonPress:
            case QEvent::MouseButtonDblClick: {
                // No other button is down: a drag still under way lost its release to another
                // window (a message box, another program) and ends before this one begins.
                const auto *mouse = static_cast<QMouseEvent *>(event);
                if (m_draggedItem != 0 && mouse->buttons() == mouse->button())
                    txtDrag_MouseUp(m_draggedItem);
                txtDrag_MouseDown(k, pointerInClient(event));
                return m_draggedItem == k;
            }
            case QEvent::MouseMove:
                if (m_draggedItem != k)
                    return false;
                if (static_cast<QMouseEvent *>(event)->buttons() == Qt::NoButton) {
                    txtDrag_MouseUp(k);
                    return false;
                }
                txtDrag_MouseMove(k, pointerInClient(event));
                return true;
            case QEvent::MouseButtonRelease: {
                const bool dragging = m_draggedItem == k;
                txtDrag_MouseUp(k);
                return dragging;
            }
            default:
                return false;
            }
        });
    }
}

void frmQuiz::ShowDragDrop()
{
    const LayoutMeasures m = CurrentMeasures();
    ArrangeDragDrop(m.bottom, m.top, m.halfW);
    const int n = CountDragItems();
    const AnswerSlots slots = answersOf(CurrentQuestion);
    for (int k = 1; k <= n; ++k) {
        SetColours(txtDrop[k + 8], Qt::black, lightGrey, ColourScope::TextArea);
        txtDrop[k]->show();
        txtDrop[k + 8]->show();
        txtDrag[k]->show();
        txtDrag[k]->setPlainText(DragItemText(slots[k - 1]));
    }
}

void frmQuiz::txtDrag_MouseDown(int index, const QPoint &pointerInClient)
{
    if (!IsCurrentQuestionOpen() || m_draggedItem != 0)
        return;
    m_draggedItem = index;
    QTextEdit *item = txtDrag[index];
    m_dragGrip = pointerInClient - item->pos();
    item->raise();
    // The outline follows the pointer, as the item itself only jumps from slot to slot.
    if (!m_dragOutline)
        m_dragOutline = new QRubberBand(QRubberBand::Rectangle, client);
    m_dragOutline->setGeometry(QRect(item->pos(), item->size()));
    m_dragOutline->show();
    m_dragOutline->raise();
}

void frmQuiz::txtDrag_MouseMove(int index, const QPoint &pointerInClient)
{
    if (m_draggedItem != index)
        return;
    if (!IsCurrentQuestionOpen()) {
        // The question closed under the drag (the time ran out): the items stay as they lie.
        txtDrag_MouseUp(index);
        return;
    }
    m_dragOutline->move(pointerInClient - m_dragGrip);
    // Neighbouring rows overlap a little; the later slot lies on top there.
    for (int j = 16; j >= 1; --j) {
        if (txtDrop[j]->isVisible() && txtDrop[j]->geometry().contains(pointerInClient)) {
            txtDrop_DragOver(j);
            break;
        }
    }
}

void frmQuiz::txtDrag_MouseUp(int index)
{
    if (m_draggedItem != index)
        return;
    m_draggedItem = 0;
    if (m_dragOutline)
        m_dragOutline->hide();
}

void frmQuiz::txtDrop_DragOver(int index)
{
    if (m_draggedItem == 0)
        return;
    txtDrag[m_draggedItem]->move(txtDrop[index]->pos());
    RecordDragPlacement();
}

void frmQuiz::RecordDragPlacement()
{
    QuestionStore &store = State().Questions;
    store.growAnswerState(CurrentQuestion);
    std::array<quint8, 9> &placement = store.DragPlacement[CurrentQuestion];
    const int n = CountDragItems();
    for (int j = 1; j <= n; ++j) {
        if (placement[j] == 0) {
            placement[j] = quint8(j + 8);
            continue;
        }
        const QPoint at = txtDrag[j]->pos();
        for (int k = 1; k <= n; ++k) {
            if (txtDrop[k]->pos() == at)
                placement[j] = quint8(k);
            if (txtDrop[k + 8]->pos() == at)
                placement[j] = quint8(k + 8);
        }
    }
}

void frmQuiz::CheckDragDrop()
{
    // A drag still under way ends here: an answered question takes no more moves.
    if (m_draggedItem != 0)
        txtDrag_MouseUp(m_draggedItem);
    const DragOrderCheck check =
        CheckDragOrder(answersOf(CurrentQuestion), State().Questions.DragPlacement.value(CurrentQuestion));
    AnswerWrong = check.answerWrong;
    for (int k = 1; k <= 8; ++k) {
        if (!check.itemShown[k])
            txtDrag[k]->hide();
    }
    if (State().Header.NoFeedbackMode == -1)
        return;
    for (int row = 1; row <= 8; ++row) {
        if (!check.rowWritten[row])
            continue;
        QTextEdit *slot = txtDrop[row + 8];
        slot->setPlainText(check.rowText[row]);
        if (check.rowRed[row])
            SetColours(slot, Qt::white, red, ColourScope::TextArea);
    }
}
