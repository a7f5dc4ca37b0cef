#pragma once

class QIODevice;

// The stream a document serializes itself to or from.
class CArchive
{
public:
    enum Mode { load, store };

    CArchive(QIODevice& device, Mode mode) : m_device(device), m_mode(mode) {}

    bool IsStoring() const { return m_mode == store; }
    bool IsLoading() const { return m_mode == load; }
    QIODevice& Device() { return m_device; }

private:
    QIODevice& m_device;
    Mode m_mode;
};
