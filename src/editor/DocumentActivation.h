#pragma once
// What a later subsystem does each time a document window becomes active.
// Registered with AppContext::provide; without one nothing more happens.

class Document;

class DocumentActivation {
public:
    virtual ~DocumentActivation() = default;
    virtual void activated(Document &document) = 0;
};
