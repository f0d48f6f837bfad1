"""Frame rate of a GenTL producer's camera fetched with harvesters, for bench/gentl.sh.

    python gentl_harvesters.py --producer viky.cti [--seconds 3] [--warmup 1] [--buffers 8]

The first camera of the producer runs with the settings the Java side uses (the highest
AcquisitionFrameRate it accepts, the same number of buffers). Prints RESULT harvesters fetch <frames/s>.
"""
import argparse
import time

from harvesters.core import Harvester


def main():
    parser = argparse.ArgumentParser()
    parser.add_argument("--producer", required=True)
    parser.add_argument("--seconds", type=float, default=3.0)
    parser.add_argument("--warmup", type=float, default=1.0)
    parser.add_argument("--buffers", type=int, default=8)
    args = parser.parse_args()
    harvester = Harvester()
    harvester.add_file(args.producer)
    harvester.update()
    acquirer = harvester.create(0)
    try:
        nodes = acquirer.remote_device.node_map
        nodes.AcquisitionFrameRate.value = nodes.AcquisitionFrameRate.max
        acquirer.num_buffers = args.buffers
        print("SETTINGS harvesters %s AcquisitionFrameRate=%.1f buffers=%d"
              % (harvester.device_info_list[0].id_, nodes.AcquisitionFrameRate.value, args.buffers))
        acquirer.start()
        warm_end = time.perf_counter() + args.warmup
        while time.perf_counter() < warm_end:
            with acquirer.fetch(timeout=5):
                pass
        frames = 0
        start = time.perf_counter()
        end = start + args.seconds
        while time.perf_counter() < end:
            with acquirer.fetch(timeout=5):
                frames += 1
        elapsed = time.perf_counter() - start
        acquirer.stop()
        print("RESULT harvesters fetch %.1f" % (frames / elapsed))
    finally:
        acquirer.destroy()
        harvester.reset()


if __name__ == "__main__":
    main()
