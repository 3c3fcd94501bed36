#include "app/formstyle.h"
#include "app/programicon.h"

#include <QTest>
#include <QTextEdit>

#include <memory>

class TestProgramLook : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    void designFont()
    {
        const QFont font = DesignFont("DejaVu Sans", 14.25, true, true, true);
        QCOMPARE(font.family(), QString("DejaVu Sans"));
        QCOMPARE(font.pointSizeF(), 14.25);
        QVERIFY(font.bold() && font.italic() && font.underline());
        // A family the system lacks is kept, for the font matching to replace as it does.
        QCOMPARE(DesignFont("No Such Family", 8.25).family(), QString("No Such Family"));
        const QFont plain = DesignFont("DejaVu Sans", 12);
        QVERIFY(!plain.bold() && !plain.italic() && !plain.underline());
    }

    void iconSizes()
    {
        const QList<QSize> sizes = ProgramIcon().availableSizes();
        QCOMPARE(sizes, QList<QSize>({QSize(16, 16), QSize(32, 32), QSize(48, 48)}));
    }

    void colours_data()
    {
        QTest::addColumn<ColourScope>("scope");
        QTest::addRow("whole") << ColourScope::Whole;
        QTest::addRow("text area") << ColourScope::TextArea;
    }

    void colours()
    {
        QFETCH(ColourScope, scope);
        auto widget = std::make_unique<QTextEdit>();
        const QPalette before = widget->palette();
        const QColor text(0, 255, 0), background(Qt::black);

        SetColours(widget.get(), text, background, scope);

        const QPalette after = widget->palette();
        QCOMPARE(after.color(QPalette::Text), text);
        QCOMPARE(after.color(QPalette::Base), background);
        // Every colour group alike, so a disabled box shows the same pair.
        QCOMPARE(after.color(QPalette::Disabled, QPalette::Text), text);
        QCOMPARE(after.color(QPalette::Inactive, QPalette::Base), background);
        const bool whole = scope == ColourScope::Whole;
        QCOMPARE(after.color(QPalette::WindowText), whole ? text : before.color(QPalette::WindowText));
        QCOMPARE(after.color(QPalette::ButtonText), whole ? text : before.color(QPalette::ButtonText));
        // The frame and scroll bars of a text box are drawn from the window colour.
        QCOMPARE(after.color(QPalette::Window), whole ? background : before.color(QPalette::Window));
        QCOMPARE(widget->autoFillBackground(), whole);
    }
};

QTEST_MAIN(TestProgramLook)
#include "tst_programlook.moc"
