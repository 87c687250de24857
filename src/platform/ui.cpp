#include "platform/ui.h"

#include <QComboBox>
#include <QEvent>
#include <QKeyEvent>
#include <QLineEdit>

namespace ui {

namespace {

// Swallows the key presses that would type a character; arrows, Tab and
// Enter pass.
class SemDigitacao : public QObject {
public:
    using QObject::QObject;

protected:
    bool eventFilter(QObject *o, QEvent *e) override
    {
        if (e->type() == QEvent::KeyPress && !static_cast<QKeyEvent *>(e)->text().isEmpty())
            return true;
        return QObject::eventFilter(o, e);
    }
};

} // namespace

void semDigitacao(QComboBox *box)
{
    box->setEditable(true);
    box->setInsertPolicy(QComboBox::NoInsert);
    box->lineEdit()->setReadOnly(true);
    auto *filtro = new SemDigitacao(box);
    box->installEventFilter(filtro);
    box->lineEdit()->installEventFilter(filtro);
}

} // namespace ui
