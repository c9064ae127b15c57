#pragma once

#include <cstddef>
#include <ostream>
#include <string>

// A text most items hold the same value of (the output settings' pixel aspect ratio and field
// dominance): one pointer to a copy of each distinct text, kept for the process, where a
// std::string takes four times that on every item and a copy of the item copies the text.
class SharedText {
public:
    SharedText() = default;
    SharedText(const std::string& text) : text_(&Intern(text)) {}  // NOLINT: fields take strings as they are
    SharedText(const char* text) : text_(&Intern(text)) {}  // NOLINT
    SharedText& operator=(const std::string& text)
    {
        text_ = &Intern(text);
        return *this;
    }
    SharedText& operator=(const char* text)
    {
        text_ = &Intern(text);
        return *this;
    }

    const std::string& str() const { return *text_; }
    operator const std::string&() const { return str(); }  // NOLINT: reads as a std::string
    bool empty() const { return text_->empty(); }
    std::size_t size() const { return text_->size(); }
    const char* c_str() const { return text_->c_str(); }
    void clear() { text_ = &Empty(); }

private:
    // The one kept copy of the text.
    static const std::string& Intern(const std::string& text);
    static const std::string& Empty();

    const std::string* text_ = &Empty();
};

inline bool operator==(const SharedText& a, const SharedText& b) { return a.str() == b.str(); }
inline bool operator==(const SharedText& a, const std::string& b) { return a.str() == b; }
inline bool operator==(const SharedText& a, const char* b) { return a.str() == b; }
inline std::ostream& operator<<(std::ostream& out, const SharedText& text) { return out << text.str(); }
