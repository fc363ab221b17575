/*
 * Installs itself as the preset message handler for its own lifetime and keeps warnings and
 * questions in separate lists, in order of arrival.
 */
#pragma once

#include "presets/PresetMessages.h"

#include <mutex>

// Records every message the preset system shows while it lives, and answers the
// overwrite question as told.
class PresetMessageRecorder : public PresetMessages::Handler
{
public:
    struct Message
    {
        juce::String title, text;
        bool operator== (const Message& other) const { return title == other.title && text == other.text; }
    };

    explicit PresetMessageRecorder (bool answerToQuestions = true)
        : answer (answerToQuestions)
    {
    }

    void showWarning (const juce::String& title, const juce::String& message) override
    {
        // Guards the lists against messages from several threads; a test reads them without the
        // lock, so only once those threads are done.
        const std::scoped_lock lock (mutex);
        warnings.push_back ({ title, message });
    }

    bool askOkCancel (const juce::String& title,
                      const juce::String& message,
                      const juce::String& okText,
                      const juce::String& cancelText,
                      juce::Component*) override
    {
        const std::scoped_lock lock (mutex);
        // The button labels join the text, so one comparison covers them too.
        questions.push_back ({ title, message + " [" + okText + "/" + cancelText + "]" });
        return answer;
    }

    std::vector<Message> warnings;
    std::vector<Message> questions;

private:
    bool answer;
    std::mutex mutex;
    // Declared last, so the lists and the mutex exist before messages can arrive and outlive the
    // registration.
    PresetMessages::ScopedHandler scoped { *this };
};

inline std::ostream& operator<< (std::ostream& out, const PresetMessageRecorder::Message& message)
{
    return out << message.title << ": " << message.text;
}
