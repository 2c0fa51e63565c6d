/*
 * Plays clips through SDL_mixer, with a silent output as the fallback when no device opens.
 * Opening settles the device's real sample format, and decoding, resampling and every length in
 * seconds rest on it. A source id is at once an index into the scheduled plays, an index into the
 * byte counters and a mixer channel number, so the three must grow together. Play() records what a
 * source should play and starts it at once or leaves it waiting; Advance(), called each frame,
 * starts the waiting ones through the same Start(). The mixer's callback adds to the counters,
 * which Sources() turns into seconds.
 */
#include "platform/sdl/MixerAudioOutput.h"

#include <SDL.h>
#include <SDL_mixer.h>

#include <algorithm>
#include <cmath>
#include <vector>

#include "platform/audio/SilentAudioOutput.h"
#include "platform/core/Log.h"

namespace engine {

namespace {

// Frames of silence fed after a clip that is resampled (more than SDL's filter holds back).
constexpr int kResamplerPaddingFrames = 2048;

// Out-of-range volumes are clamped before scaling: with MIX_MAX_VOLUME at 128, 0.5 gives 64 and
// 1.7 gives 128.
int MixerVolume(float volume) { return static_cast<int>(std::lround(std::clamp(volume, 0.0f, 1.0f) * MIX_MAX_VOLUME)); }

// A channel effect that changes nothing: it counts the bytes of the channel the device takes.
void CountMixedBytes(int /*channel*/, void* /*stream*/, int length, void* counter) {
  // Relaxed order is enough: the count stands alone, and no other data is read on the strength of
  // it.
  static_cast<std::atomic<std::uint64_t>*>(counter)->fetch_add(static_cast<std::uint64_t>(length),
                                                               std::memory_order_relaxed);
}

}  // namespace

std::unique_ptr<MixerAudioOutput> MixerAudioOutput::Open(IResources& resources) {
  // Remembers whether this call started the audio subsystem, so that a failure here or the
  // destructor quits it only then and leaves one started elsewhere running.
  bool startedAudio = false;
  if (!SDL_WasInit(SDL_INIT_AUDIO)) {
    if (SDL_InitSubSystem(SDL_INIT_AUDIO) != 0) {
      LogWarning(std::string("audio: no audio subsystem: ") + SDL_GetError());
      return nullptr;
    }
    startedAudio = true;
  }
  Mix_Init(MIX_INIT_OGG);
  if (Mix_OpenAudio(44100, MIX_DEFAULT_FORMAT, 2, 1024) != 0) {
    LogWarning(std::string("audio: cannot open a device: ") + Mix_GetError());
    Mix_Quit();
    if (startedAudio) SDL_QuitSubSystem(SDL_INIT_AUDIO);
    return nullptr;
  }
  std::unique_ptr<MixerAudioOutput> output(new MixerAudioOutput(resources, startedAudio));
  Uint16 format = 0;
  // The device may settle on another rate or channel count than was asked for, so the real values
  // are read back. With 16-bit stereo a frame is 16 / 8 * 2 = 4 bytes.
  Mix_QuerySpec(&output->m_frequency, &format, &output->m_channels);
  output->m_format = format;
  output->m_bytesPerFrame = SDL_AUDIO_BITSIZE(format) / 8 * output->m_channels;
  Mix_AllocateChannels(0);  // channels come with sources
  return output;
}

MixerAudioOutput::~MixerAudioOutput() {
  // Channels stop first, since they read the chunks and write to the counters. The chunks go next,
  // while the mixer is still open, and the subsystem last.
  Mix_HaltChannel(-1);
  for (Mix_Chunk* chunk : m_clips.Clips()) Mix_FreeChunk(chunk);
  Mix_CloseAudio();
  Mix_Quit();
  if (m_startedAudio) SDL_QuitSubSystem(SDL_INIT_AUDIO);
}

IAudioOutput::ClipId MixerAudioOutput::LoadClip(const std::string& resourcePath) {
  return m_clips.Load(resourcePath, [this](const std::string& path) { return Decode(path); });
}

IAudioOutput::ClipId MixerAudioOutput::LoadPitchedClip(const std::string& resourcePath, float pitch) {
  return m_clips.LoadPitched(
      resourcePath, pitch, [this](const std::string& path) { return Decode(path); },
      [this](Mix_Chunk* base, float p) -> std::optional<Mix_Chunk*> {
        // A null chunk must become nullopt: an optional that holds a null pointer would still
        // count as a value.
        if (Mix_Chunk* chunk = Resampled(*base, p)) return chunk;
        return std::nullopt;
      });
}

std::optional<Mix_Chunk*> MixerAudioOutput::Decode(const std::string& resourcePath) const {
  const std::optional<std::string> file = m_resources.ResolveFile(resourcePath, {".ogg", ".wav"});
  if (!file) {
    LogWarning("audio: no clip at '" + resourcePath + "'");
    return std::nullopt;
  }
  // The 1 makes SDL_mixer close the file, on failure too. The samples come back converted to the
  // device's format, so the device must be open before any clip is decoded.
  if (Mix_Chunk* chunk = Mix_LoadWAV_RW(SDL_RWFromFile(file->c_str(), "rb"), 1)) return chunk;
  LogWarning("audio: cannot decode " + *file + ": " + Mix_GetError());
  return std::nullopt;
}

Mix_Chunk* MixerAudioOutput::Resampled(const Mix_Chunk& chunk, float pitch) const {
  // Declaring a higher source rate makes the clip shorter and higher: pitch 2 on a 44100 Hz device
  // reads it as 88200 Hz.
  const int sourceRate = static_cast<int>(std::lround(static_cast<double>(m_frequency) * pitch));
  SDL_AudioStream* stream = SDL_NewAudioStream(m_format, static_cast<Uint8>(m_channels), sourceRate, m_format,
                                               static_cast<Uint8>(m_channels), m_frequency);
  if (!stream) {
    LogWarning(std::string("audio: cannot resample a clip: ") + SDL_GetError());
    return nullptr;
  }
  // The resampler holds back the end of its filter window even when flushed: silence after
  // the clip pushes the clip's own end through, and the result is cut to its exact length.
  const std::vector<Uint8> padding(static_cast<std::size_t>(kResamplerPaddingFrames * std::max(m_bytesPerFrame, 1)), 0);
  const Uint32 frames = m_bytesPerFrame > 0 ? chunk.alen / static_cast<Uint32>(m_bytesPerFrame) : 0;
  // The exact length in whole frames, without the padding: 44100 frames at pitch 2 become 22050,
  // or 88200 bytes at 4 bytes a frame. The pitch must be above zero, as it divides here.
  int length = static_cast<int>(std::lround(static_cast<double>(frames) / pitch)) * m_bytesPerFrame;
  Uint8* samples = nullptr;
  if (SDL_AudioStreamPut(stream, chunk.abuf, static_cast<int>(chunk.alen)) == 0 &&
      SDL_AudioStreamPut(stream, padding.data(), static_cast<int>(padding.size())) == 0 &&
      SDL_AudioStreamFlush(stream) == 0) {
    // The stream may hold less than the computed length; the smaller one is taken and cut to a
    // whole frame, so that the channels stay in step.
    length = std::min(length, SDL_AudioStreamAvailable(stream));
    if (m_bytesPerFrame > 0) length -= length % m_bytesPerFrame;
    // SDL's own allocator is used because Mix_FreeChunk later releases this buffer with SDL's
    // free.
    samples = length > 0 ? static_cast<Uint8*>(SDL_malloc(static_cast<std::size_t>(length))) : nullptr;
    if (samples) length = SDL_AudioStreamGet(stream, samples, length);
  }
  SDL_FreeAudioStream(stream);
  // The chunk points at the samples without copying them, so they are freed here only when no
  // chunk was made.
  Mix_Chunk* pitched = samples && length > 0 ? Mix_QuickLoad_RAW(samples, static_cast<Uint32>(length)) : nullptr;
  if (!pitched) {
    SDL_free(samples);
    LogWarning("audio: cannot resample a clip");
    return nullptr;
  }
  pitched->allocated = 1;  // Mix_FreeChunk then frees the samples with the chunk
  return pitched;
}

Mix_Chunk* MixerAudioOutput::Chunk(ClipId clip) const {
  Mix_Chunk* const* chunk = m_clips.Find(clip);
  return chunk ? *chunk : nullptr;
}

float MixerAudioOutput::ClipLength(ClipId clip) {
  const Mix_Chunk* chunk = Chunk(clip);
  if (!chunk || m_bytesPerFrame <= 0 || m_frequency <= 0) return 0;
  // Whole frames over the device rate: 176400 bytes at 4 bytes a frame are 44100 frames, one
  // second at 44100 Hz.
  return static_cast<float>(chunk->alen / static_cast<Uint32>(m_bytesPerFrame)) / static_cast<float>(m_frequency);
}

IAudioOutput::SourceId MixerAudioOutput::CreateSource() {
  // The source is added first so that the new size is the channel count to ask for; a refusal
  // takes it off again, and sources and channels still match.
  m_sources.emplace_back();
  const int channels = static_cast<int>(m_sources.size());
  // Growing the pool keeps what the existing channels play.
  if (Mix_AllocateChannels(channels) < channels) {
    LogWarning("audio: cannot add a mixer channel");
    m_sources.pop_back();
    return -1;
  }
  while (m_mixedBytes.size() < m_sources.size()) m_mixedBytes.emplace_back(0);
  return channels - 1;
}

// Expects a valid source whose play is due; both callers see to that. The volume is set before the
// channel starts, so the first samples are already at the right level.
void MixerAudioOutput::Start(SourceId source) {
  const ScheduledPlay& play = m_sources[static_cast<std::size_t>(source)];
  Mix_Chunk* chunk = Chunk(play.clip);
  if (!chunk) return;
  Mix_Volume(source, MixerVolume(play.volume));
  std::atomic<std::uint64_t>& mixed = m_mixedBytes[static_cast<std::size_t>(source)];
  mixed.store(0, std::memory_order_relaxed);
  // For SDL_mixer -1 repeats without end and 0 plays once.
  if (Mix_PlayChannel(source, chunk, play.loop ? -1 : 0) < 0) {
    LogWarning(std::string("audio: cannot play: ") + Mix_GetError());
    return;
  }
  // A channel's effects end with its play: counted anew for each.
  Mix_RegisterEffect(source, CountMixedBytes, nullptr, &mixed);
}

void MixerAudioOutput::Play(SourceId source, ClipId clip, float volume, bool loop, float delay) {
  // The check matters beyond the array access: CreateSource() returns -1 on failure, and SDL_mixer
  // takes channel -1 to mean all channels.
  if (!ValidSource(source)) return;
  // The old sound ends at once, even if the new play has a delay or its clip is unknown.
  Mix_HaltChannel(source);
  ScheduledPlay& play = m_sources[static_cast<std::size_t>(source)];
  if (!Chunk(clip)) {
    play.Cancel();
    return;
  }
  play.Schedule(clip, volume, loop, delay);
  // Without a delay the play is advanced by zero seconds, which makes it due now rather than in
  // the next frame's Advance().
  if (delay <= 0 && play.Advance(0, nullptr)) Start(source);
}

void MixerAudioOutput::Stop(SourceId source) {
  if (!ValidSource(source)) return;
  // Halting the channel alone would not be enough: a play still waiting out its delay would start
  // later.
  m_sources[static_cast<std::size_t>(source)].Cancel();
  Mix_HaltChannel(source);
}

void MixerAudioOutput::SetVolume(SourceId source, float volume) {
  if (!ValidSource(source)) return;
  // Stored as well as applied, because Start() sets the channel's volume again from this value
  // when a delayed play begins.
  m_sources[static_cast<std::size_t>(source)].volume = volume;
  Mix_Volume(source, MixerVolume(volume));
}

// SDL_mixer fixes the loop count when a channel starts; a change applies from the next play.
void MixerAudioOutput::SetLoop(SourceId source, bool loop) {
  if (ValidSource(source)) m_sources[static_cast<std::size_t>(source)].loop = loop;
}

std::vector<MixerAudioOutput::SourceState> MixerAudioOutput::Sources() {
  std::vector<SourceState> states;
  const double bytesPerSecond = static_cast<double>(m_bytesPerFrame) * m_frequency;
  for (std::size_t i = 0; i < m_sources.size(); ++i) {
    // At 44100 Hz and 4 bytes a frame, 88200 mixed bytes are 0.5 seconds. Repeats keep adding, so
    // a looping clip can exceed its own length; the count stays after the end until the next
    // start.
    const double mixed = static_cast<double>(m_mixedBytes[i].load(std::memory_order_relaxed));
    states.push_back({m_clips.KeyOf(m_sources[i].clip), IsPlaying(static_cast<SourceId>(i)), m_sources[i].volume,
                      bytesPerSecond > 0 ? static_cast<float>(mixed / bytesPerSecond) : 0.0f});
  }
  return states;
}

bool MixerAudioOutput::IsPlaying(SourceId source) {
  if (!ValidSource(source)) return false;
  // A play waiting out its delay counts as playing, though its channel is still silent.
  return m_sources[static_cast<std::size_t>(source)].waiting || Mix_Playing(source) != 0;
}

void MixerAudioOutput::Advance(float dt) {
  for (std::size_t i = 0; i < m_sources.size(); ++i)
    if (m_sources[i].Advance(dt, nullptr)) Start(static_cast<SourceId>(i));
}

// The caller gets an output either way, so no null check is needed.
std::unique_ptr<IAudioOutput> OpenAudioOutput(IResources& resources, bool wantDevice) {
  if (wantDevice) {
    if (auto mixer = MixerAudioOutput::Open(resources)) return mixer;
    Log("audio: no device; playing silently");
  }
  return std::make_unique<SilentAudioOutput>(resources);
}

}  // namespace engine
