#pragma once

// What the players tell the levels, so that a level change can reach sounds
// and music already loaded and playing.

// The volume (0..1) the music players last asked of the one music stream; the
// stream gets it times the music level.
void applyMusicVolume(float volume);
// What the music players did to the one music stream: started it (after
// Mix_PlayMusic), paused it, resumed it. At music level 0 the stream is held
// paused whatever they ask, since a module at volume 0 still leaks a faint
// sound through the mixer; it goes on from its place when the level rises,
// unless a player has paused it.
void musicStarted();
void musicPaused();
void musicResumed();

// A loaded sample's own volume, kept with the sample so that an effects level
// change can apply it again. Samples enter a list of the module's while they
// hold a chunk; nothing is allocated for it.
class LevelledChunk {
public:
    LevelledChunk() = default;
    ~LevelledChunk();
    LevelledChunk(const LevelledChunk&) = delete;
    LevelledChunk& operator=(const LevelledChunk&) = delete;

    // The chunk to steer (a Mix_Chunk, or null for none); its volume is set
    // at once from the kept volume and the effects level.
    void attach(void* chunk);
    // Keeps volume (0..1) and gives the chunk volume times the effects level.
    void setVolume(float volume);
    float getVolume() const { return volume; }

    // Applies every attached chunk's volume again, after a level change.
    static void applyAll();

private:
    void apply();
    void link();
    void unlink();

    void* chunk = nullptr;
    float volume = 1.0f;
    LevelledChunk* previous = nullptr;
    LevelledChunk* next = nullptr;
    bool linked = false;
};
