/*
 * Builds up a string of random digits, one per key press, mirrors it to the text and plays a
 * click; the string grows even with no text set, and EmptyString clears both.
 */
#include "controls/animation_events_receiver.h"

#include "platform/audio/audio_source.h"
#include "platform/core/random.h"
#include "platform/data/component_registration.h"
#include "platform/ui/text.h"

void AnimationEventsReceiver::BombButtonPress()
{
    number = Random::range(0, 10);
    // Adding to '0' gives the right character only for 0 to 9: 7 becomes '7', but 10 would become
    // ':'.
    numberString += static_cast<char>('0' + number);
    if (Text* digits = showDigit.get()) digits->text = numberString;
    if (AudioSource* source = audioSource.get()) source->PlayOneShot(buttonPressSound);
}

void AnimationEventsReceiver::EmptyString()
{
    numberString.clear();
    if (Text* digits = showDigit.get()) digits->text.clear();
}

LONGSHOT_COMPONENT(AnimationEventsReceiver)
{
    r.field("buttonPressSound", &AnimationEventsReceiver::buttonPressSound);
    r.field("audioSource", &AnimationEventsReceiver::audioSource);
    r.field("showDigit", &AnimationEventsReceiver::showDigit);
    r.op("BombButtonPress", &AnimationEventsReceiver::BombButtonPress);
    r.op("EmptyString", &AnimationEventsReceiver::EmptyString);
}
