#pragma once
// Requests to a running browser over a DDE conversation. Linux has no DDE:
// the production channel finds no server, so previews start browsers by
// their command line. Tests script the other answers.

#include <QString>

class DdeChannel {
public:
    enum class Result {
        Ok,       // the server took the request
        NoServer, // no application answered the initiate
        Timeout,  // the server did not answer in time
        Failed,   // any other error; `error` says which
    };
    virtual ~DdeChannel() = default;
    // One request transaction on a new conversation with `service` about `topic`.
    virtual Result request(const QString &service, const QString &topic, const QString &item, QString *error) = 0;
};

class NoDdeChannel : public DdeChannel {
public:
    Result request(const QString &service, const QString &topic, const QString &item, QString *error) override;
};
