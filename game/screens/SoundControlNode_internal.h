#pragma once

#include "app/Settings.h"
#include "core/Node.h"
#include "core/RefCounted.h"
#include "game/screens/SoundKeys.h"

class Lettering;
class SettingsKeeper;

// The player's hold on the sound, on every screen: applies the kept music and
// effects volumes to the mixer's levels, acts on the sound keys (SoundKeys),
// shows a short note of what changed near the top of the view, and hands
// every change to the settings keeper, a change of full screen (F11,
// Alt+Enter) included. Added last to a scene so that its note draws over the
// rest.
class SoundControlNode : public Node {
public:
    // Seconds a note stays; it fades out over the last NoteFadeSeconds.
    static constexpr float NoteSeconds = 1.5f;
    static constexpr float NoteFadeSeconds = 0.5f;
    // Where the note's middle stands: near the top of the 416-unit view.
    static constexpr float NoteY = 184.0f;
    // The black plate behind the words, in view units: as wide as the words
    // and their margins, never narrower than MinPlateWidth.
    static constexpr float MinPlateWidth = 128.0f;
    static constexpr float PlateMargin = 12.0f;
    static constexpr float PlateHeight = 28.0f;

    // keeper is not owned and may be null: the node then keeps the settings
    // in memory, starting from the defaults.
    explicit SoundControlNode(SettingsKeeper* keeper);
    ~SoundControlNode() override;

    // Applies the kept volumes to the levels; keys held now wait for their
    // release, and the full-screen state now is the one to compare with.
    int enter() override;
    // The sound keys and the full-screen state; the note's time runs down.
    int update(float dt) override;
    int updateInactive(float) override { return 1; }
    // The note, while there is one. The lettering is made at the first note,
    // so a node that never draws one needs no OpenGL.
    int draw(float dt) override;
    // Still without a note; a note stands still until it starts to fade, and
    // changes every frame while it fades.
    float secondsUntilChange() const override;

    // The settings in force: the keeper's, or the node's own without one.
    const Settings& settings();
    // The note shown now, or null when none is.
    const char* shownNote() const { return noteLeft > 0.0f ? keys.note() : nullptr; }
    // The note's opacity, 1 until it starts to fade, 0 once it is gone.
    float noteOpacity() const;

    float noteLeft = 0.0f;  // seconds the note has left
    int fullscreenSeen = 0;

private:
    // Applies changed settings to the mixer's levels and keeps them.
    void keep(const Settings& changed);

    SettingsKeeper* keeper;
    Settings own;
    SoundKeys keys;
    Ref<Lettering> lettering;
    int entered = 0;  // 1 from enter until the first update has looked around
};

// Sets the mixer's music and effects levels from settings: the music's is 0
// while the music is off.
void applySoundLevels(const Settings& settings);
