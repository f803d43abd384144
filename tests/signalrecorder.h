#ifndef SIGNALRECORDER_H
#define SIGNALRECORDER_H

#include <QMetaMethod>
#include <QMetaObject>
#include <QObject>
#include <QStringList>

// Qt's own hook behind the test library's signal dump (-vs). Unlike a QSignalSpy it sees
// signals emitted inside a constructor, before anyone can connect to the new object.
struct QSignalSpyCallbackSet {
    typedef void (*BeginCallback)(QObject* caller, int signalOrMethodIndex, void** argv);
    typedef void (*EndCallback)(QObject* caller, int signalOrMethodIndex);
    BeginCallback signal_begin_callback;
    BeginCallback slot_begin_callback;
    EndCallback signal_end_callback;
    EndCallback slot_end_callback;
};
void Q_CORE_EXPORT qt_register_signal_spy_callbacks(QSignalSpyCallbackSet* callback_set);

// Records, in order, the name of every signal emitted by objects of one class while it lives.
// One recorder at a time, main thread only.
class SignalRecorder
{
public:
    explicit SignalRecorder(const QMetaObject* type)
        : _type(type)
    {
        for (int i = 0; i < type->methodCount(); ++i) {
            const QMetaMethod method = type->method(i);
            if (method.methodType() == QMetaMethod::Signal)
                _signalNames.append(QString::fromLatin1(method.name()));
        }
        current() = this;
        static QSignalSpyCallbackSet callbacks = { &SignalRecorder::signalBegin, nullptr, nullptr, nullptr };
        qt_register_signal_spy_callbacks(&callbacks);
    }

    ~SignalRecorder()
    {
        qt_register_signal_spy_callbacks(nullptr);
        current() = nullptr;
    }

    SignalRecorder(const SignalRecorder&) = delete;
    SignalRecorder& operator=(const SignalRecorder&) = delete;

    QStringList names() const { return _names; }
    void clear() { _names.clear(); }

private:
    static SignalRecorder*& current()
    {
        static SignalRecorder* recorder = nullptr;
        return recorder;
    }

    // The index counts the signals of the whole class hierarchy, base classes first, which is
    // the order in which the constructor collected the names.
    static void signalBegin(QObject* caller, int signalIndex, void**)
    {
        SignalRecorder* recorder = current();
        if (!recorder || caller->metaObject() != recorder->_type)
            return;
        recorder->_names.append(signalIndex >= 0 && signalIndex < recorder->_signalNames.size()
                ? recorder->_signalNames.at(signalIndex)
                : QStringLiteral("signal #%1").arg(signalIndex));
    }

    const QMetaObject* _type;
    QStringList _signalNames;
    QStringList _names;
};

#endif // SIGNALRECORDER_H
