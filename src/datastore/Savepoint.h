#pragma once
#include <QString>

class Session;

// A part of an open transaction that can be undone alone: rolling back to it
// leaves the statements before it in place, and the transaction goes on to
// commit them. Without release() the destructor rolls back to it.
//
// The statements inside must not open a Transaction of their own: its
// rollback would doom the whole enclosing save.
class Savepoint {
public:
    // `name` is a fixed word of the caller, never typed text.
    Savepoint(Session& session, const QString& name);
    ~Savepoint();
    Savepoint(const Savepoint&) = delete;
    Savepoint& operator=(const Savepoint&) = delete;

    void release();
    void rollback();

private:
    void run(const QString& statement);

    Session& session_;
    QString name_;
    bool finished_ = false;
};
