/*
 * Plays out packet loss on the GigE link, for control commands and for frames. Both paths decide
 * what is lost under the state mutex, from the device's settings and one random engine per device,
 * and apply the handle's timeouts and retries after releasing it. ExchangeControl sleeps through
 * its timeouts in the calling thread. CarryGigEFrame does not sleep: it returns the delay and the
 * gaps in a GigETransit, and PacketGaps::Blank can then zero the missing bytes.
 */
#include "transport/gige_stream.h"

#include <algorithm>
#include <chrono>
#include <cstring>
#include <mutex>
#include <random>
#include <thread>
#include <vector>

#include "QuorixSimStatus.h"
#include "acquisition/stream_statistics.h"
#include "core/interfaces.h"
#include "core/state.h"
#include "transport/gige_network.h"

namespace sim {

namespace {

// Random numbers of the injected loss, per device, seeded by packet_loss_seed (so a run repeats).
struct LossDice {
    std::mt19937_64 engine;
    uint32_t seed = 0;
    // Tells an engine that was never seeded apart from one seeded with 0.
    bool seeded = false;
};

// The reference points into a vector that a later call may grow or shift, so it is to be used
// under the state mutex and not kept. Past the size limit the oldest entry goes, and that device
// starts again from its seed at its next use.
LossDice& DiceOf(const VirtualDevice& device) {
    static std::mutex mutex;
    static auto& dice = *new std::vector<std::pair<const VirtualDevice*, LossDice>>();  // kept at exit
    std::lock_guard<std::mutex> lock(mutex);
    for (auto& entry : dice) {
        if (entry.first == &device) return entry.second;
    }
    if (dice.size() > 256) dice.erase(dice.begin());
    dice.emplace_back(&device, LossDice{});
    return dice.back().second;
}

// A chance of `rate` (state mutex held: the dice are the device's).
bool Lost(LossDice& dice, double rate) {
    // Rates of 0 and 1 are settled without a draw, so they do not advance the engine.
    if (rate <= 0) return false;
    if (rate >= 1) return true;
    return std::uniform_real_distribution<double>(0.0, 1.0)(dice.engine) < rate;
}

LossDice& SeededDice(const VirtualDevice& device) {
    LossDice& dice = DiceOf(device);
    // Reseeds on first use or when the setting has changed; otherwise the sequence runs on from
    // frame to frame. Control and stream loss draw from the same engine, so the order of commands
    // and frames affects which packets are lost.
    if (!dice.seeded || dice.seed != device.settings.packetLossSeed) {
        dice.engine.seed(device.settings.packetLossSeed);
        dice.seed = device.settings.packetLossSeed;
        dice.seeded = true;
    }
    return dice;
}

void SleepMs(uint32_t ms) { std::this_thread::sleep_for(std::chrono::milliseconds(ms)); }

// A lost packet and how many of its resends are lost too (kNeverArrives: all of them).
constexpr uint32_t kNeverArrives = UINT32_MAX;
struct LostPacket {
    uint32_t index;        // within the frame
    uint32_t resendFails;
};

}  // namespace

void PacketGaps::Blank(uint8_t* pixels, size_t frameBytes) const {
    for (uint32_t packet : packets) {
        const size_t offset = static_cast<size_t>(packet) * payload;
        // The last packet is usually shorter than `payload`, so the length is clipped: with a
        // payload of 1464 and a frame of 4000 bytes, packet 2 starts at 2928 and clears 1072
        // bytes. Packets wholly past the end are skipped.
        if (offset >= frameBytes) continue;
        std::memset(pixels + offset, 0, std::min<size_t>(payload, frameBytes - offset));
    }
}

void GigELinkSettings::OnClose(Handle& handle) {
    if (!handle.Device()) return;
    SimState& state = State();
    // Taken here because DropTransmissionOwnerLocked needs it; closing a handle while holding the
    // state mutex would deadlock.
    std::lock_guard<std::mutex> lock(state.mutex);
    DropTransmissionOwnerLocked(*handle.Device(), handle.Token());
}

int32_t ExchangeControl(Handle& handle) {
    if (!handle.Device() || !IsGigEDevice(*handle.Device())) return QXSIM_OK;
    VirtualDevice& device = *handle.Device();
    GigELinkSettings& link = handle.Extension<GigELinkSettings>();
    // The first try is not a retry: with 3 retries and a timeout of 200 ms, a command that is lost
    // every time fails after 4 tries and 800 ms.
    const uint32_t tries = 1 + link.gvcpRetries.load();
    for (uint32_t attempt = 0; attempt < tries; ++attempt) {
        bool lost = false;
        {
            SimState& state = State();
            std::lock_guard<std::mutex> lock(state.mutex);
            DeviceSettings& s = device.settings;
            // Counted losses come first and use no random draw. With a count of 2, the first two
            // tries are lost and the third is left to the loss rate. The count belongs to the
            // device, so commands from other handles use it up too.
            if (s.controlLossCount > 0) {
                --s.controlLossCount;
                lost = true;
            } else {
                lost = Lost(SeededDice(device), s.controlLossRate);
            }
        }
        if (!lost) return QXSIM_OK;
        // Sleeps after the lock's scope has ended, so other threads can use the state during the
        // timeout.
        SleepMs(link.gvcpTimeoutMs);  // no acknowledgement within the timeout: try again
    }
    return QXSIM_E_TIMEOUT;
}

GigETransit CarryGigEFrame(Handle& handle, VirtualDevice& device, uint64_t frameBytes) {
    GigETransit transit;
    if (!IsGigEDevice(device)) return transit;
    GigELinkSettings& link = handle.Extension<GigELinkSettings>();
    std::vector<LostPacket> lost;
    uint32_t payload = 1;
    {
        SimState& state = State();
        std::lock_guard<std::mutex> lock(state.mutex);
        DeviceSettings& s = device.settings;
        // A packet size no larger than the headers still gives a payload of 1, which keeps the
        // division below valid.
        payload = s.packetSize > kPacketHeaderBytes ? s.packetSize - kPacketHeaderBytes : 1;
        // Rounded up, and at least one packet even for an empty frame: 1000000 bytes at 1464 per
        // packet make 684.
        const uint64_t packets = std::max<uint64_t>(1, (frameBytes + payload - 1) / payload);
        // Packets are numbered from 1 across frames, as the scripted list counts them. After 100
        // sent packets this frame starts at 101, so scripted packet 103 becomes index 2. Resends
        // do not advance the count.
        const uint64_t first = s.packetsSent + 1;
        s.packetsSent += packets;
        const std::shared_ptr<VirtualInterface> port = InterfaceOfLocked(state, device);  // no copy of its name
        const uint32_t mtu = port ? port->description.mtu : kDefaultMtu;
        if (s.packetSize > mtu) {
            // The host interface drops every packet larger than its MTU, resends included.
            lost.reserve(packets);
            for (uint64_t p = 0; p < packets; ++p) lost.push_back(LostPacket{static_cast<uint32_t>(p), kNeverArrives});
        } else {
            // Scripted packets of this frame.
            auto it = std::lower_bound(s.lostPackets.begin(), s.lostPackets.end(), first);
            for (; it != s.lostPackets.end() && *it < first + packets; ++it) {
                lost.push_back(LostPacket{static_cast<uint32_t>(*it - first), s.lostPacketResendFails});
            }
            // Random bursts: a burst starts at a packet with the loss rate and takes `burst` packets.
            if (s.packetLossRate > 0) {
                LossDice& dice = SeededDice(device);
                const uint32_t burst = std::max(1u, s.packetLossBurst);
                const size_t scripted = lost.size();
                uint64_t inBurst = 0;
                for (uint64_t p = 0; p < packets; ++p) {
                    // No new burst is drawn while one runs: a burst of 3 that starts at packet 5
                    // takes 5, 6 and 7, and packet 8 draws again. A burst still open at the end of
                    // the frame does not carry over.
                    if (inBurst == 0 && Lost(dice, s.packetLossRate)) inBurst = burst;
                    if (inBurst == 0) continue;
                    --inBurst;
                    // Each resend of a randomly lost packet is lost with the same rate.
                    uint32_t fails = 0;
                    while (fails < kResendRetriesMax && Lost(dice, s.packetLossRate)) ++fails;
                    const auto index = static_cast<uint32_t>(p);
                    // Only the scripted entries at the front can share an index with this packet,
                    // since `p` rises by one each time. The iterator is rebuilt on each pass
                    // because push_back may move the vector.
                    const auto end = lost.begin() + static_cast<std::ptrdiff_t>(scripted);
                    auto same = std::find_if(lost.begin(), end, [index](const LostPacket& l) { return l.index == index; });
                    if (same == end) {
                        lost.push_back(LostPacket{index, fails});
                    } else {
                        same->resendFails = std::max(same->resendFails, fails);  // scripted and lost at random
                    }
                }
            }
        }
    }
    if (lost.empty()) return transit;

    uint64_t requested = 0, resent = 0, missing = 0;
    std::vector<uint32_t> gaps;
    if (link.resendOn != 0) {
        // Request k of a missing packet goes out k intervals after the frame's last packet, while
        // the GVSP timeout allows, up to the retry count.
        const uint32_t interval = link.resendIntervalMs;
        const uint32_t timeout = link.gvspTimeoutMs;
        uint32_t tries = link.resendMaxRetries;
        // Leaves out requests that would fall after the timeout: interval 50 and timeout 1000
        // allow 20, so a retry count of 10 stands. An interval of 0 sets no such limit and must
        // not be divided by.
        if (interval > 0) tries = std::min<uint32_t>(tries, timeout / interval);
        uint64_t waitMs = 0;
        for (const LostPacket& packet : lost) {
            // A packet whose first 2 resends fail arrives with the third: 3 requests and 150 ms at
            // an interval of 50. With 10 tries, one that fails 10 times is missing after 500 ms.
            // The frame waits for its slowest packet, not for the sum.
            if (packet.resendFails != kNeverArrives && packet.resendFails < tries) {
                requested += packet.resendFails + 1;
                ++resent;
                waitMs = std::max<uint64_t>(waitMs, uint64_t{interval} * (packet.resendFails + 1));
            } else {
                requested += tries;
                ++missing;
                gaps.push_back(packet.index);
                waitMs = std::max<uint64_t>(waitMs, std::min<uint64_t>(timeout, uint64_t{interval} * tries));
            }
        }
        transit.delayMs = static_cast<uint32_t>(std::min<uint64_t>(waitMs, kGvspTimeoutMaxMs));
    } else {
        missing = lost.size();  // known missing as soon as the trailer arrives
        for (const LostPacket& packet : lost) gaps.push_back(packet.index);
    }
    StreamStatistics& stats = StatisticsOf(handle);
    // Counts only packets that never arrived; those recovered by a resend show up in
    // packetsResent.
    stats.packetsLost.fetch_add(missing, std::memory_order_relaxed);
    stats.resendRequested.fetch_add(requested, std::memory_order_relaxed);
    stats.packetsResent.fetch_add(resent, std::memory_order_relaxed);
    // Everything was recovered, so the frame is delivered whole and only the delay remains.
    if (missing == 0) return transit;
    transit.lostPackets = static_cast<uint32_t>(std::min<uint64_t>(missing, UINT32_MAX));
    // A dropped frame counts as lost, one delivered with gaps as an error frame, and no frame as
    // both. The delay set above holds in either case.
    if (link.netTransMode == 0) {
        transit.deliver = false;
        stats.framesLost.fetch_add(1, std::memory_order_relaxed);
    } else {
        stats.errorFrames.fetch_add(1, std::memory_order_relaxed);
        transit.gaps.packets = std::move(gaps);
        transit.gaps.payload = payload;
    }
    return transit;
}

}  // namespace sim
