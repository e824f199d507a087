// Found before Qt's own header of that name when the lesson's core, its
// authoring side or the platform probes are compiled: every widget header
// includes it, whether it is written <QWidget> or <QtWidgets/QWidget>.
#error "No widgets here: this library is tested and used without them."
