#include "app/SingleInstance.h"

#include <QCoreApplication>
#include <QTextStream>

// A minimal program around the guard for the two-process tests:
//   single_instance_peer <identifier> [parameters...]
// A first copy prints "serving" and then one line "got <count>: <p1>,<p2>,..." per message received;
// a later copy prints "sent" and ends with status 0.
int main(int argc, char** argv) {
    QCoreApplication app(argc, argv);
    QStringList args = app.arguments();
    QTextStream out(stdout);
    if (args.size() < 2)
        return 2;
    fluvora::TSingleInstance guard;
    guard.Identifier = args.at(1);
    guard.OnOtherInstance = [&out](fluvora::TSingleInstance&, int count, const QStringList& params) {
        out << "got " << count << ": " << params.join(',') << Qt::endl;
    };
    if (guard.Loaded(args.mid(2))) {
        out << "sent" << Qt::endl;
        return 0;
    }
    out << "serving" << Qt::endl;
    return app.exec();
}
