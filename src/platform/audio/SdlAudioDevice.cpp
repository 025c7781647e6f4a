#include "platform/audio/SdlAudioDevice.h"

#include "platform/audio/RecordingAudioDevice.h"
#include "platform/core/Log.h"

#include <SDL.h>
#include <SDL_mixer.h>
#include <fcntl.h>
#include <unistd.h>

#include <algorithm>
#include <cmath>
#include <cstring>
#include <stdexcept>

namespace skyhop {

namespace {

constexpr int outputRate = 44100;

int mixerLevel(float volume) { return static_cast<int>(std::lround(std::clamp(volume, 0.0f, 1.0f) * MIX_MAX_VOLUME)); }

// While it lives, what is written to stderr goes nowhere: the sound libraries SDL tries (ALSA
// above all) print their own lines there when a machine has no sound card, and the game says so
// itself in one line of its log.
class QuietStderr {
public:
    QuietStderr() : saved_(::dup(STDERR_FILENO)) {
        const int nowhere = ::open("/dev/null", O_WRONLY | O_CLOEXEC);
        if (nowhere >= 0) {
            ::dup2(nowhere, STDERR_FILENO);
            ::close(nowhere);
        }
    }
    QuietStderr(const QuietStderr&) = delete;
    QuietStderr& operator=(const QuietStderr&) = delete;
    ~QuietStderr() {
        if (saved_ < 0) return;
        ::dup2(saved_, STDERR_FILENO);
        ::close(saved_);
    }

private:
    int saved_;
};

void openMixer(int bufferFrames) {
    const QuietStderr quiet;
    if (SDL_InitSubSystem(SDL_INIT_AUDIO) != 0)
        throw std::runtime_error(std::string("cannot start SDL audio: ") + SDL_GetError());
    if (Mix_OpenAudio(outputRate, AUDIO_S16SYS, 2, bufferFrames) != 0) {
        const std::string reason = Mix_GetError();
        SDL_QuitSubSystem(SDL_INIT_AUDIO);
        throw std::runtime_error("cannot open the sound device: " + reason);
    }
}

}  // namespace

SdlAudioDevice::SdlAudioDevice(Options options) : options_(options) {
    openMixer(options_.bufferFrames);
    const int count = std::max(options_.channels, options_.loopChannels + 1);
    channels_.resize(static_cast<size_t>(Mix_AllocateChannels(count)));
    // Kept from SDL_mixer's own choice of channel too, so that nothing else takes the music's.
    Mix_ReserveChannels(options_.loopChannels);
}

SdlAudioDevice::~SdlAudioDevice() {
    // Chunks must be freed while the mixer is still open, and no channel may still read them.
    Mix_HaltChannel(-1);
    chunks_.clear();
    Mix_CloseAudio();
    SDL_QuitSubSystem(SDL_INIT_AUDIO);
}

std::unique_ptr<AudioDevice> SdlAudioDevice::openOrSilent(Options options, Log& log) {
    // Muted for the whole session: no sound device is opened at all.
    if (options.muted) return std::make_unique<RecordingAudioDevice>();
    try {
        return std::make_unique<SdlAudioDevice>(options);
    } catch (const std::runtime_error& error) {
        log.warning(std::string(error.what()) + "; playing without sound");
        return std::make_unique<RecordingAudioDevice>();
    }
}

void SdlAudioDevice::ChunkDeleter::operator()(Mix_Chunk* chunk) const { Mix_FreeChunk(chunk); }

AudioDevice::Voice SdlAudioDevice::startVoice(const AudioClip& clip, float volume, bool loop) {
    if (clip.length() == 0) return noVoice;
    const Voice voice = nextVoice_++;
    if (clip.ready()) return startOnChannel(voice, clip, volume, loop);
    clip.synthesizeInBackground();
    waiting_.push_back({voice, clip, volume, loop});
    return voice;
}

AudioDevice::Voice SdlAudioDevice::startOnChannel(Voice voice, const AudioClip& clip, float volume, bool loop) {
    Mix_Chunk* chunk = chunkFor(clip);
    const int channel = freeChannel(loop);
    Channel& slot = channels_[static_cast<size_t>(channel)];
    slot = {voice, volume};
    // The level is set before the sound starts, so its first buffer is already at that level.
    applyVolume(channel);
    if (Mix_PlayChannel(channel, chunk, loop ? -1 : 0) < 0) {
        slot.voice = noVoice;
        return noVoice;
    }
    return voice;
}

void SdlAudioDevice::advance(float) {
    std::vector<Waiting> ready;
    std::erase_if(waiting_, [&](Waiting& waiting) {
        if (!waiting.clip.ready()) return false;
        ready.push_back(std::move(waiting));
        return true;
    });
    for (const Waiting& waiting : ready) startOnChannel(waiting.voice, waiting.clip, waiting.volume, waiting.loop);
}

bool SdlAudioDevice::isWaiting(Voice voice) const {
    return std::any_of(waiting_.begin(), waiting_.end(), [&](const Waiting& waiting) { return waiting.voice == voice; });
}

void SdlAudioDevice::stop(Voice voice) {
    std::erase_if(waiting_, [&](const Waiting& waiting) { return waiting.voice == voice; });
    const int channel = channelOf(voice);
    if (channel < 0) return;
    Mix_HaltChannel(channel);
    channels_[static_cast<size_t>(channel)].voice = noVoice;
}

bool SdlAudioDevice::isPlaying(Voice voice) const {
    if (isWaiting(voice)) return true;
    const int channel = channelOf(voice);
    return channel >= 0 && Mix_Playing(channel) != 0;
}

void SdlAudioDevice::setVolume(Voice voice, float volume) {
    for (Waiting& waiting : waiting_)
        if (waiting.voice == voice) waiting.volume = volume;
    const int channel = channelOf(voice);
    if (channel < 0) return;
    channels_[static_cast<size_t>(channel)].volume = volume;
    applyVolume(channel);
}

float SdlAudioDevice::mixVolume(Voice voice) const {
    if (isWaiting(voice) || !isPlaying(voice)) return 0.0f;
    return static_cast<float>(Mix_Volume(channelOf(voice), -1)) / MIX_MAX_VOLUME;
}

void SdlAudioDevice::masterVolumeChanged() {
    for (int channel = 0; channel < channelCount(); ++channel)
        if (channels_[static_cast<size_t>(channel)].voice != noVoice) applyVolume(channel);
}

void SdlAudioDevice::applyVolume(int channel) {
    const float level = options_.muted ? 0.0f : channels_[static_cast<size_t>(channel)].volume * masterVolume();
    Mix_Volume(channel, mixerLevel(level));
}

int SdlAudioDevice::channelOf(Voice voice) const {
    if (voice == noVoice) return -1;
    const auto plays = [&](const Channel& channel) { return channel.voice == voice; };
    const auto found = std::find_if(channels_.begin(), channels_.end(), plays);
    return found == channels_.end() ? -1 : static_cast<int>(found - channels_.begin());
}

int SdlAudioDevice::freeChannel(bool loop) {
    const auto isFree = [](int channel) { return Mix_Playing(channel) == 0; };
    // A loop prefers the kept channels; anything may fall back on the shared ones.
    if (loop)
        for (int channel = 0; channel < options_.loopChannels; ++channel)
            if (isFree(channel)) return channel;
    for (int channel = options_.loopChannels; channel < channelCount(); ++channel)
        if (isFree(channel)) return channel;
    // Every channel still sounds: more channels, rather than cutting one off.
    const int first = channelCount();
    channels_.resize(static_cast<size_t>(Mix_AllocateChannels(first * 2)));
    return first;
}

Mix_Chunk* SdlAudioDevice::chunkFor(const AudioClip& clip) {
    // Clips are known by name, as the play counts know them; another clip under a name already
    // seen replaces the old one (which stops wherever it still plays).
    auto found = chunks_.find(clip.name());
    if (found != chunks_.end() && !found->second.converts(clip)) {
        for (int channel = 0; channel < channelCount(); ++channel)
            if (Mix_GetChunk(channel) == found->second.chunk.get())
                channels_[static_cast<size_t>(channel)].voice = noVoice;
        chunks_.erase(found);
        found = chunks_.end();
    }
    if (found == chunks_.end()) found = chunks_.emplace(clip.name(), convert(clip)).first;
    return found->second.chunk.get();
}

SdlAudioDevice::Converted SdlAudioDevice::convert(const AudioClip& clip) const {
    int rate = 0;
    Uint16 format = 0;
    int channels = 0;
    Mix_QuerySpec(&rate, &format, &channels);
    SDL_AudioCVT cvt;
    if (SDL_BuildAudioCVT(&cvt, AUDIO_S16SYS, 1, clip.sampleRate(), format, static_cast<Uint8>(channels), rate) < 0)
        throw std::runtime_error("cannot convert clip " + clip.name() + ": " + SDL_GetError());
    Converted converted;
    const std::vector<std::int16_t>& source = clip.samples();
    const size_t bytes = source.size() * sizeof(std::int16_t);
    converted.samples.resize(bytes * static_cast<size_t>(cvt.len_mult));
    std::memcpy(converted.samples.data(), source.data(), bytes);
    cvt.buf = converted.samples.data();
    cvt.len = static_cast<int>(bytes);
    if (SDL_ConvertAudio(&cvt) < 0)
        throw std::runtime_error("cannot convert clip " + clip.name() + ": " + SDL_GetError());
    converted.samples.resize(static_cast<size_t>(cvt.len_cvt));
    converted.chunk.reset(Mix_QuickLoad_RAW(converted.samples.data(), static_cast<Uint32>(converted.samples.size())));
    if (!converted.chunk)
        throw std::runtime_error("cannot load clip " + clip.name() + ": " + Mix_GetError());
    converted.source = source;
    converted.sourceRate = clip.sampleRate();
    return converted;
}

}  // namespace skyhop
