// Times one layout of each word list with the npm package crossword-layout-generator, a
// general crossword layout tool used as a yardstick. Input: one word list per line (words
// separated by blanks) on standard input; output: per line, the median milliseconds of one
// layout over the given number of runs.
const clg = require("crossword-layout-generator");

// The package prints notes of its own while it works; only our lines go out.
const print = console.log;
console.log = () => {};

const runs = Number(process.argv[2] || 200);
const lines = require("fs").readFileSync(0, "utf8").split("\n").filter((line) => line.trim() !== "");
for (const line of lines) {
  const input = line.trim().split(/\s+/).map((answer) => ({ clue: "", answer }));
  const times = [];
  for (let i = 0; i < runs; ++i) {
    const start = process.hrtime.bigint();
    clg.generateLayout(input);
    times.push(Number(process.hrtime.bigint() - start) / 1e6);
  }
  times.sort((a, b) => a - b);
  print(times[Math.floor(times.length / 2)].toFixed(4));
}
