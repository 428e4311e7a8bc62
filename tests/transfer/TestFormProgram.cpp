// A front-office form of our own for the desktop tests: line edits on the window, in a group
// box and in a group box inside another, so paths have one, two and three levels; the arguments
// after the title name more lines on the window, below the group boxes. Commands on
// stdin: "where" prints each line's name and screen rectangle, "quit" prints each line's name
// and text and ends.
#include <QApplication>
#include <QGroupBox>
#include <QLineEdit>
#include <QSocketNotifier>
#include <QTextStream>
#include <QVBoxLayout>
#include <QWidget>

#include <algorithm>
#include <cstdio>
#include <unistd.h>

int main(int argc, char** argv) {
    QApplication app(argc, argv);
    app.setApplicationName(QStringLiteral("VardeltoTestForm"));
    QWidget window;
    window.setWindowTitle(argc > 1 ? QString::fromLocal8Bit(argv[1]) : QStringLiteral("Ön Büro"));
    QList<QLineEdit*> lines;
    const auto line = [&](QWidget* parent, QLayout* layout, const char* name) {
        auto* edit = new QLineEdit(parent);
        edit->setObjectName(QString::fromLatin1(name));
        edit->setAccessibleName(QString::fromLatin1(name));
        layout->addWidget(edit);
        lines << edit;
    };
    auto* layout = new QVBoxLayout(&window);
    line(&window, layout, "top");
    auto* guest = new QGroupBox(QStringLiteral("Misafir"), &window);
    auto* guestLayout = new QVBoxLayout(guest);
    line(guest, guestLayout, "name");
    line(guest, guestLayout, "surname");
    auto* document = new QGroupBox(QStringLiteral("Belge"), guest);
    auto* documentLayout = new QVBoxLayout(document);
    line(document, documentLayout, "number");
    guestLayout->addWidget(document);
    layout->addWidget(guest);
    for (int i = 2; i < argc; ++i)
        line(&window, layout, argv[i]);
    window.resize(420, 320 + 40 * std::max(0, argc - 2));
    window.show();

    QTextStream out(stdout);
    QSocketNotifier input(STDIN_FILENO, QSocketNotifier::Read);
    QObject::connect(&input, &QSocketNotifier::activated, [&] {
        char buffer[256];
        const ssize_t size = read(STDIN_FILENO, buffer, sizeof buffer - 1);
        const QString command = size > 0 ? QString::fromUtf8(buffer, size) : QStringLiteral("quit");
        if (command.contains(QStringLiteral("where"))) {
            for (QLineEdit* edit : lines) {
                const QPoint corner = edit->mapToGlobal(QPoint(0, 0));
                out << edit->objectName() << ' ' << corner.x() << ' ' << corner.y() << ' '
                    << edit->width() << ' ' << edit->height() << '\n';
            }
            out << "end" << Qt::endl;
        }
        if (command.contains(QStringLiteral("quit"))) {
            for (QLineEdit* edit : lines)
                out << edit->objectName() << '=' << edit->text() << '\n';
            out.flush();
            app.quit();
        }
    });
    return app.exec();
}
